#pragma once
// A picture made into a tray or window icon of any size, the same on every platform.
#include "Bitmap.h"

#include <cstdint>
#include <vector>

// The picture as a `Side` x `Side` icon, pixels 0xAARRGGBB (straight alpha), top row first.
// Its ground, the colour of its bottom-left pixel (as a bitmap's transparent colour is found),
// is see-through, so that the icon shows on light and dark trays alike. The rest is kept in
// proportion, centred, and shrunk by averaging every picture pixel a icon pixel covers, by
// how much of it it covers, so that thin lines fade rather than vanish or break.
std::vector<std::uint32_t> IconPixels(const TBitmap& Picture, int Side);
