// DrawDigit: which segments each digit lights, read back from the pixels, and their outlines.
#include "BitmapText.h"
#include "CanvasFixtures.h"
#include "clock/DrawDigit.h"
#include "support/SegmentReader.h"

#include <gtest/gtest.h>

namespace
{

// Draws single digits on a white bitmap and checks the pixels against the segment masks and the
// reference segment shapes. Lit segments are lime, unlit ones red and outlines yellow, so each
// pixel tells which part painted it. The digit stands at an uneven offset, which leaves a margin
// on every side where stray drawing shows.
constexpr int X = 6;
constexpr int Y = 5;

class DigitPicture : public testing::TestWithParam<int>
{
};

TEST_P(DigitPicture, LightsExactlyItsSegmentsInsideYellowOutlines)
{
    const int digit = GetParam();
    TBitmap bitmap(40, 62);
    Wipe(bitmap, clWhite);
    DrawDigit(*bitmap.Canvas(), X, Y, clRed, clLime, digit);

    const auto on = [&](int x, int y) { return bitmap.Pixel(x, y) == clLime; };
    // A value outside 0 to 9 expects an empty mask: -1, 10 and 42 must draw all their segments in
    // the Off colour.
    const unsigned expected = digit >= 0 && digit <= 9 ? segment_reader::DigitMasks[digit] : 0u;
    EXPECT_EQ(segment_reader::ReadMask(on, X, Y), expected);

    // Every pixel of each segment: the outline yellow, the inside all On or all Off.
    const auto segments = fixtures::Segments();
    for (std::size_t s = 0; s < segments.size(); ++s) {
        // Bit s of the mask belongs to entry s of the segment list, so a mask of binary 101 would
        // light entries 0 and 2.
        const TColor inside = (expected >> s) & 1u ? clLime : clRed;
        for (const auto& [point, kind] : segments[s].withPen) {
            const TColor want = kind == 'R' ? clYellow : inside;
            ASSERT_EQ(bitmap.Pixel(X + point.first, Y + point.second), want)
                << "segment " << s + 1 << " at " << point.first << "," << point.second;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Digits, DigitPicture, testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, 10, 42),
                         [](const auto& info) {
                             // GoogleTest names cannot hold a minus sign, so -1 becomes "minus1".
                             return info.param < 0 ? "minus" + std::to_string(-info.param)
                                                   : std::to_string(info.param);
                         });

TEST(DrawDigit, TouchesNothingOutsideTheDigitBox)
{
    TBitmap bitmap(40, 62);
    Wipe(bitmap, clWhite);
    DrawDigit(*bitmap.Canvas(), X, Y, clRed, clLime, 8);
    EXPECT_EQ(CountOutside(bitmap, X, Y, 29, 53, clWhite), 0);
}

TEST(DrawDigit, LeavesYellowPenAndOffColourBrush)
{
    TBitmap bitmap(40, 62);
    TCanvas& canvas = *bitmap.Canvas();
    // Both starting colours differ from the expected ones, so the test fails if DrawDigit leaves
    // the pen or brush as it found them.
    canvas.Pen.Color = clRed;
    canvas.Brush.Color = clWhite;
    DrawDigit(canvas, 0, 0, clFuchsia, clBlack, 8);
    EXPECT_EQ(canvas.Pen.Color, clYellow);
    EXPECT_EQ(canvas.Brush.Color, clFuchsia);
}

} // namespace
