/*
 * Resamples a picture into a square icon by area. Each icon pixel is mapped back to a rectangle of
 * the picture, and the picture pixels under it are summed by the area they share with it. Ground
 * pixels add to neither colour nor opacity, so edges fade without taking on a tint of the ground.
 */
#include "IconPicture.h"

#include <algorithm>
#include <cmath>

std::vector<std::uint32_t> IconPixels(const TBitmap& Picture, int Side)
{
    // Zero is fully see-through, so the pixels skipped below need no writing; a Side of zero or
    // less gives an empty icon.
    std::vector<std::uint32_t> icon(std::size_t(std::max(Side, 0)) * std::size_t(std::max(Side, 0)), 0);
    const int w = Picture.Width();
    const int h = Picture.Height();
    if (Side <= 0 || w <= 0 || h <= 0)
        return icon;
    const std::span<const std::uint32_t> bits = Picture.Bits();
    // The top byte is masked off here and below, so that only colour is compared.
    const std::uint32_t ground = bits[std::size_t(h - 1) * std::size_t(w)] & 0xFFFFFFu;
    // Icon pixels per picture pixel, the same both ways; the picture centred in the square.
    const double scale = double(Side) / std::max(w, h);
    // A 32 x 16 picture at Side 16 has scale 0.5 and top 4: icon rows 0 to 3 and 12 to 15 stay
    // clear.
    const double left = (Side - w * scale) / 2;
    const double top = (Side - h * scale) / 2;
    for (int iy = 0; iy < Side; ++iy)
        for (int ix = 0; ix < Side; ++ix) {
            // The part of the picture under this icon pixel, in picture pixels.
            const double x0 = std::max(0.0, (ix - left) / scale);
            const double x1 = std::min(double(w), (ix + 1 - left) / scale);
            const double y0 = std::max(0.0, (iy - top) / scale);
            const double y1 = std::min(double(h), (iy + 1 - top) / scale);
            if (x1 <= x0 || y1 <= y0)
                continue;
            double opaque = 0;
            double r = 0;
            double g = 0;
            double b = 0;
            // Rounding the end up takes in a partly covered last pixel; the clipping above keeps
            // it inside the picture.
            for (int py = int(y0); py < int(std::ceil(y1)); ++py)
                for (int px = int(x0); px < int(std::ceil(x1)); ++px) {
                    const double cover = (std::min(x1, px + 1.0) - std::max(x0, double(px))) *
                                         (std::min(y1, py + 1.0) - std::max(y0, double(py)));
                    const std::uint32_t p =
                        bits[std::size_t(py) * std::size_t(w) + std::size_t(px)] & 0xFFFFFFu;
                    if (p == ground)
                        continue;
                    opaque += cover;
                    r += cover * double(p >> 16 & 0xFF);
                    g += cover * double(p >> 8 & 0xFF);
                    b += cover * double(p & 0xFF);
                }
            if (opaque <= 0)
                continue;
            const auto channel = [](double v) {
                return std::uint32_t(std::lround(std::clamp(v, 0.0, 255.0)));
            };
            // Over the whole icon pixel: where the picture covers only part of it, the rest is
            // see-through.
            const double alpha = 255.0 * opaque * scale * scale;
            // Dividing by the opaque area keeps the colour unweakened by alpha. At scale 0.5,
            // three of four pixels off the ground give alpha 255 * 3 * 0.25, rounded to 191.
            icon[std::size_t(iy) * std::size_t(Side) + std::size_t(ix)] =
                channel(alpha) << 24 | channel(r / opaque) << 16 | channel(g / opaque) << 8 |
                channel(b / opaque);
        }
    return icon;
}
