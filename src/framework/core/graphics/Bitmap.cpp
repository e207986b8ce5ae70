/*
 * Holds a picture as rows of 32-bit pixels; reads outside it give black and writes there are
 * ignored.
 */
#include "Bitmap.h"

#include <stdexcept>

TBitmap::TBitmap(int Width, int Height)
    : width_(Width),
      height_(Height),
      pixels_(Width > 0 && Height > 0 ? std::size_t(Width) * Height : 0, ToRgb32(clWhite)),
      canvas_(*this)
{
    // Members are built before this check, so the pixel count above falls back to 0 for negative
    // sizes.
    if (Width < 0 || Height < 0)
        throw std::invalid_argument("a bitmap cannot have a negative size");
}

TColor TBitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return clBlack;
    return FromRgb32(pixels_[std::size_t(y) * width_ + x]);
}

void TBitmap::SetPixel(int x, int y, TColor Color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[std::size_t(y) * width_ + x] = ToRgb32(Color);
    figures_.Forget();
    Changed();
}

void TBitmap::Changed()
{
    // Raised before the handler runs, so OnChange already sees the new version.
    ++version_;
    if (OnChange)
        OnChange();
}
