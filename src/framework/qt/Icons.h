#pragma once
// One picture as an icon in every size that trays and panels ask for.
#include "graphics/Bitmap.h"

#include <QIcon>
#include <QImage>

#include <array>

// XEmbed trays ask for 22 to 24 pixels, StatusNotifierItem hosts up to 64.
inline constexpr std::array<int, 6> IconSizes{16, 22, 24, 32, 48, 64};

// The picture as a `Side` x `Side` icon with its ground see-through (IconPixels).
QImage IconImage(const TBitmap& Picture, int Side);
// Each size made from `Picture` directly, so that no size is blurred from another.
QIcon IconInAllSizes(const TBitmap& Picture);
