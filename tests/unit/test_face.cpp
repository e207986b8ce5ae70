// The clock face: the time read back from the pixels, and the exact picture.
#include "BitmapText.h"
#include "CanvasFixtures.h"
#include "clock/ClockFace.h"
#include "support/SegmentReader.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

// Drives TickClock on a bitmap and judges the face in two ways: by reading the digits back from
// the black pixels, and by comparing every pixel with a picture built from reference shapes. A
// counter is kept across ticks, and each tick advances it before the time is drawn. The last test
// follows one bitmap through a carry to see that old segments are cleared.
struct Ticks {
    int count;
    const char* shows;
    friend void PrintTo(const Ticks& t, std::ostream* os) { *os << t.count << " ticks"; }
};

class FaceAfterTicks : public testing::TestWithParam<Ticks>
{
};

TEST_P(FaceAfterTicks, ReadsTheCount)
{
    TBitmap bitmap(ClockWidth, ClockHeight);
    ElapsedCounter counter;
    // Every tick draws on the same bitmap, so the reading also depends on each redraw removing the
    // digits before it. The 360000 case goes through the full period and must read zero again.
    for (int i = 0; i < GetParam().count; ++i)
        TickClock(*bitmap.Canvas(), counter);
    const auto dark = [&](int x, int y) { return bitmap.Pixel(x, y) == clBlack; };
    EXPECT_EQ(segment_reader::ReadClock(dark), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Counts, FaceAfterTicks,
                         testing::Values(Ticks{1, "00:00:01"}, Ticks{9, "00:00:09"}, Ticks{10, "00:00:10"},
                                         Ticks{60, "00:01:00"}, Ticks{3600, "01:00:00"},
                                         Ticks{86400, "24:00:00"}, Ticks{360000, "00:00:00"}),
                         [](const auto& info) { return std::to_string(info.param.count); });

// The picture built from the reference pixels alone: yellow, with the black dots and the black
// insides of the lit segments of each digit.
std::set<std::pair<int, int>> ExpectedBlack(const std::string& hhmmss)
{
    std::set<std::pair<int, int>> black;
    const auto dot = fixtures::BlackEllipse(10, 10);
    for (const auto& [x, y] : {std::pair{80, 20}, std::pair{80, 45}, std::pair{165, 20}, std::pair{165, 45}})
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col)
                if (dot[row][col] == '#')
                    black.insert({x + col, y + row});
    const auto segments = fixtures::Segments();
    const int xs[] = {10, 45, 95, 130, 180, 215};
    // Dropping the colons makes the index of a digit match its column in xs: "08:23:58" becomes
    // "082358", and digit 5 at index 4 goes to x = 180.
    const std::string digits = hhmmss.substr(0, 2) + hhmmss.substr(3, 2) + hhmmss.substr(6, 2);
    for (int i = 0; i < 6; ++i) {
        const unsigned mask = segment_reader::DigitMasks[digits[i] - '0'];
        for (std::size_t s = 0; s < segments.size(); ++s)
            if ((mask >> s) & 1u)
                for (const auto& [point, kind] : segments[s].withPen)
                    if (kind == 'L')
                        black.insert({xs[i] + point.first, 10 + point.second});
    }
    return black;
}

TEST(ClockFace, EveryPixelIsYellowButDotsAndLitSegmentInsides)
{
    TBitmap bitmap(ClockWidth, ClockHeight);
    // White is neither of the face's colours, so a pixel the tick fails to cover counts as wrong.
    Wipe(bitmap, clWhite);
    ElapsedCounter counter{7, 5, 3, 2, 8, 0}; // 08:23:57, one tick short of 08:23:58
    TickClock(*bitmap.Canvas(), counter);
    const auto black = ExpectedBlack("08:23:58");
    int wrong = 0;
    for (int y = 0; y < ClockHeight; ++y)
        for (int x = 0; x < ClockWidth; ++x) {
            const TColor want = black.count({x, y}) ? clBlack : clYellow;
            // The count rises only on a mismatch, and only the first four are reported one by one;
            // the total is checked after the loop.
            if (bitmap.Pixel(x, y) != want && ++wrong < 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(bitmap.Pixel(0, 81), clYellow) << "the key colour pixel";
}

TEST(ClockFace, NineToTenChangesTheShapes)
{
    TBitmap bitmap(ClockWidth, ClockHeight);
    ElapsedCounter counter{8, 0, 0, 0, 0, 0};
    TickClock(*bitmap.Canvas(), counter); // 00:00:09
    const auto dark = [&](int x, int y) { return bitmap.Pixel(x, y) == clBlack; };
    // 215 and 10 are the corner of the last digit, and the second numbers are offsets inside it.
    // The point (2, 38) lies in the lower-left segment and (14, 26) in the middle one.
    EXPECT_FALSE(dark(215 + 2, 10 + 38)) << "9 has no lower-left segment";
    EXPECT_TRUE(dark(215 + 14, 10 + 26)) << "9 has a middle segment";
    // The second tick draws over the 9, so the middle segment has to be put out as well as the
    // lower-left one lit.
    TickClock(*bitmap.Canvas(), counter); // 00:00:10
    EXPECT_TRUE(dark(215 + 2, 10 + 38)) << "0 has a lower-left segment";
    EXPECT_FALSE(dark(215 + 14, 10 + 26)) << "0 has no middle segment";
    EXPECT_EQ(segment_reader::ReadDigit(dark, 180, 10), '1');
}

} // namespace
