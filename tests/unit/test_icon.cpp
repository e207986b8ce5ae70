// The tray icon's picture: read from its BMP file, and made into an icon of any size whose
// ground is see-through.
#include "graphics/Bmp.h"
#include "graphics/IconPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// A BMP file of `Width` x `Height` pixels at `Bits` bits, rows bottom-up (or top-down when
// `TopDown`), the pixels given top row first as 0xRRGGBB.
std::vector<std::uint8_t> Bmp(int Width, int Height, const std::vector<std::uint32_t>& Pixels, int Bits = 24,
                              bool TopDown = false)
{
    const int stride = (Width * Bits / 8 + 3) / 4 * 4;
    std::vector<std::uint8_t> file(54 + std::size_t(stride) * std::size_t(Height), 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, std::uint32_t(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(Width));
    put32(22, std::uint32_t(TopDown ? -Height : Height));
    file[26] = 1;
    file[28] = std::uint8_t(Bits);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const int row = TopDown ? y : Height - 1 - y;
            const std::size_t p = 54 + std::size_t(row * stride + x * Bits / 8);
            const std::uint32_t c = Pixels[std::size_t(y * Width + x)];
            file[p] = std::uint8_t(c);
            file[p + 1] = std::uint8_t(c >> 8);
            file[p + 2] = std::uint8_t(c >> 16);
        }
    return file;
}

TEST(Bmp, ReadsTwentyFourAndThirtyTwoBitPicturesEitherWayUp)
{
    const std::vector<std::uint32_t> pixels{0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xABCDEF, 0x000000};
    for (const int bits : {24, 32})
        for (const bool topDown : {false, true}) {
            const auto picture = ReadBmp(Bmp(3, 2, pixels, bits, topDown));
            ASSERT_NE(picture, nullptr) << bits << (topDown ? " top-down" : " bottom-up");
            ASSERT_EQ(picture->Width(), 3);
            ASSERT_EQ(picture->Height(), 2);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(picture->Bits()[std::size_t(i)], 0xFF000000u | pixels[std::size_t(i)])
                    << "pixel " << i << " at " << bits << (topDown ? " top-down" : " bottom-up");
        }
}

TEST(Bmp, RefusesWhatItCannotRead)
{
    const std::vector<std::uint8_t> good = Bmp(3, 2, std::vector<std::uint32_t>(6, 0xFFFFFF));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
    };
    std::vector<Case> cases{{"empty", {}}, {"a JPEG's first bytes", {0xFF, 0xD8, 0xFF, 0xE0}}};
    auto truncated = good;
    truncated.resize(good.size() - 1);
    cases.push_back({"its last row cut short", truncated});
    auto paletted = good;
    paletted[28] = 8;
    cases.push_back({"8 bits a pixel", paletted});
    auto compressed = good;
    compressed[30] = 1;
    cases.push_back({"run-length compressed", compressed});
    auto wide = good;
    wide[21] = 0x7F; // 2^30 and more pixels a row
    cases.push_back({"absurdly wide", wide});
    for (const Case& c : cases)
        EXPECT_EQ(ReadBmp(c.file), nullptr) << c.name;
}

TEST(IconPixels, TheGroundIsSeeThroughAndTheRestKeepsItsColour)
{
    // A 60 x 60 white ground with a blue bar 20 pixels wide down the middle, and one red
    // pixel-wide line across.
    TBitmap picture(60, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            picture.SetPixel(x, y, x >= 20 && x < 40 ? RGB(0, 0, 255) : y == 10 ? RGB(255, 0, 0) : clWhite);
    const int side = 15; // four picture pixels an icon pixel each way
    const std::vector<std::uint32_t> icon = IconPixels(picture, side);
    ASSERT_EQ(icon.size(), std::size_t(side * side));
    const auto at = [&](int x, int y) { return icon[std::size_t(y * side + x)]; };
    EXPECT_EQ(at(0, 0) >> 24, 0u) << "the corner is the ground: see-through";
    EXPECT_EQ(at(0, 14) >> 24, 0u);
    EXPECT_EQ(at(7, 7), 0xFF0000FFu) << "the bar: opaque blue";
    // The line covers a quarter of the icon pixels it crosses: a quarter opaque, still red.
    EXPECT_EQ(at(2, 2), 0x400000u << 8 | 0xFF0000u) << std::hex << at(2, 2);
    // Not square: a 60 x 30 picture sits in the middle of the square, clear above and below.
    TBitmap flat(60, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            flat.SetPixel(x, y, RGB(0, 128, 0));
    flat.SetPixel(0, 29, clWhite); // the ground's colour, found at the bottom-left
    const std::vector<std::uint32_t> square = IconPixels(flat, 16);
    EXPECT_EQ(square[std::size_t(1 * 16 + 8)] >> 24, 0u) << "above the picture";
    EXPECT_EQ(square[std::size_t(14 * 16 + 8)] >> 24, 0u) << "below it";
    EXPECT_EQ(square[std::size_t(8 * 16 + 8)], 0xFF008000u) << "the picture";
}

} // namespace
