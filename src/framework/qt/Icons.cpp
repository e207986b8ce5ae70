/*
 * Copies the pixels IconPixels works out into a Qt image, and gathers one such image for each
 * entry of IconSizes into an icon.
 */
#include "Icons.h"

#include "graphics/IconPicture.h"

#include <QPixmap>

QImage IconImage(const TBitmap& Picture, int Side)
{
    const std::vector<std::uint32_t> pixels = IconPixels(Picture, Side);
    QImage image(Side, Side, QImage::Format_ARGB32);
    // Row y starts at y * Side in the pixels: with a Side of 16, row 2 starts at 32.
    for (int y = 0; y < Side; ++y)
        std::copy_n(pixels.data() + std::size_t(y) * std::size_t(Side), Side,
                    reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    return image;
}

QIcon IconInAllSizes(const TBitmap& Picture)
{
    QIcon icon;
    for (const int side : IconSizes)
        icon.addPixmap(QPixmap::fromImage(IconImage(Picture, side)));
    return icon;
}
