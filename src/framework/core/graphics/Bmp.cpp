/*
 * Decodes a BMP held in memory into a new TBitmap. The header fields are checked first, then that
 * all the pixel rows lie inside the bytes; only then is the bitmap made and filled, so the copying
 * loop indexes without further checks. The read helpers put little-endian fields together and
 * leave bounds to their caller.
 */
#include "Bmp.h"

#include <cstdlib>
#include <limits>

namespace
{
std::uint32_t Read32(std::span<const std::uint8_t> Bytes, std::size_t At)
{
    return std::uint32_t(Bytes[At]) | std::uint32_t(Bytes[At + 1]) << 8 | std::uint32_t(Bytes[At + 2]) << 16 |
           std::uint32_t(Bytes[At + 3]) << 24;
}
std::uint16_t Read16(std::span<const std::uint8_t> Bytes, std::size_t At)
{
    return std::uint16_t(Bytes[At] | Bytes[At + 1] << 8);
}
} // namespace

std::unique_ptr<TBitmap> ReadBmp(std::span<const std::uint8_t> File)
{
    constexpr std::size_t FileHeader = 14;
    constexpr std::size_t InfoHeader = 40;
    if (File.size() < FileHeader + InfoHeader || File[0] != 'B' || File[1] != 'M')
        return nullptr;
    const std::uint32_t offset = Read32(File, 10);
    const auto width = std::int32_t(Read32(File, 18));
    const auto height = std::int32_t(Read32(File, 22));
    const std::uint16_t bits = Read16(File, 28);
    const std::uint32_t compression = Read32(File, 30);
    constexpr std::uint32_t Uncompressed = 0;
    // Pictures of up to 4096 pixels a side: an icon, never a photograph.
    if (compression != Uncompressed || (bits != 24 && bits != 32) || width <= 0 || width > 4096 ||
        height == 0 || height == std::numeric_limits<std::int32_t>::min() || std::abs(height) > 4096)
        return nullptr;
    // The smallest 32-bit height, whose absolute value would overflow, has been refused above.
    const int rows = std::abs(height);
    // Rows are padded to whole groups of four bytes: 3 pixels of 24 bits take 9 bytes, so the
    // stride is 12.
    const std::size_t stride = (std::size_t(width) * bits / 8 + 3) / 4 * 4;
    // The offset is compared first, since the unsigned subtraction would wrap if it lay past the
    // end.
    if (offset > File.size() || File.size() - offset < stride * std::size_t(rows))
        return nullptr;
    auto picture = std::make_unique<TBitmap>(width, rows);
    std::span<std::uint32_t> pixels = picture->Bits();
    for (int row = 0; row < rows; ++row) {
        const int y = height > 0 ? rows - 1 - row : row; // bottom-up unless the height is negative
        const std::size_t start = offset + stride * std::size_t(row);
        for (int x = 0; x < width; ++x) {
            // A pixel's bytes lie blue, green, red; the fourth byte of a 32-bit pixel is ignored.
            const std::size_t p = start + std::size_t(x) * bits / 8;
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                0xFF000000u | std::uint32_t(File[p + 2]) << 16 | std::uint32_t(File[p + 1]) << 8 | File[p];
        }
    }
    return picture;
}
