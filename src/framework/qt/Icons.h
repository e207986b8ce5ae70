#pragma once
// One picture as an icon in every size that trays and panels ask for.
#include <QIcon>
#include <QImage>

#include <array>

// XEmbed trays ask for 22 to 24 pixels, StatusNotifierItem hosts up to 64.
inline constexpr std::array<int, 6> IconSizes{16, 22, 24, 32, 48, 64};

// Each size made from `Picture` directly, scaled down (or up) smoothly and centred on a clear
// square, so that no size is blurred from another.
QIcon IconInAllSizes(const QImage& Picture);
