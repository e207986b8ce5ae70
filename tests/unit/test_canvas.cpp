// The canvas against the reference pictures of the GDI, and its clipping.
#include "BitmapText.h"
#include "CanvasFixtures.h"
#include "graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

struct Box {
    int width;
    int height;
    // GoogleTest finds this by name and prints a failing box as 11x7 rather than as raw bytes.
    friend void PrintTo(const Box& b, std::ostream* os) { *os << b.width << "x" << b.height; }
};

// Each size needs its own ellipse_WxH.txt and an entry in masks.txt; without them the loaders
// throw and the test fails.
const Box EllipseBoxes[] = {{1, 1}, {2, 2},   {3, 3},   {4, 4},   {5, 5},  {6, 6},
                            {9, 9}, {10, 10}, {11, 11}, {12, 12}, {11, 7}, {7, 11}};

class EllipseFixture : public testing::TestWithParam<Box>
{
};

// The reference is relative to the box, so one mask serves all three offsets. At (81, 21) the
// largest box, 12 by 12, ends at (93, 33), still inside the 100 by 40 bitmap, so no clipping takes
// part.
TEST_P(EllipseFixture, BlackEllipseMatchesAtSeveralOffsets)
{
    const Box box = GetParam();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{3, 2}, std::pair{81, 21}}) {
        TBitmap bitmap(100, 40);
        Wipe(bitmap, clYellow);
        bitmap.Canvas()->Pen.Color = clBlack;
        bitmap.Canvas()->Brush.Color = clBlack;
        bitmap.Canvas()->Ellipse(x, y, x + box.width, y + box.height);
        EXPECT_EQ(Rows(bitmap, x, y, box.width, box.height), fixtures::BlackEllipse(box.width, box.height))
            << "at " << x << "," << y;
        // Rows sees only the box, so a stray pixel beyond it shows up here alone.
        EXPECT_EQ(CountOutside(bitmap, x, y, box.width, box.height, clYellow), 0);
    }
}

TEST_P(EllipseFixture, OutlineTakesThePenAndInsideTheBrush)
{
    const Box box = GetParam();
    TBitmap bitmap(20, 20);
    Wipe(bitmap, clYellow);
    bitmap.Canvas()->Pen.Color = clRed;
    bitmap.Canvas()->Brush.Color = clLime;
    bitmap.Canvas()->Ellipse(2, 2, 2 + box.width, 2 + box.height);
    EXPECT_EQ(Rows(bitmap, 2, 2, box.width, box.height), fixtures::PenBrushEllipse(box.width, box.height));
    EXPECT_EQ(CountOutside(bitmap, 2, 2, box.width, box.height, clYellow), 0);
}

// GoogleTest wants unique names of letters, digits and underscores; with both sides in the name,
// 11x7 and 7x11 stay apart.
INSTANTIATE_TEST_SUITE_P(Boxes, EllipseFixture, testing::ValuesIn(EllipseBoxes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

TEST(Canvas, EllipseWithSwappedCornersIsTheSame)
{
    TBitmap bitmap(20, 20);
    Wipe(bitmap, clYellow);
    bitmap.Canvas()->Pen.Color = clBlack;
    bitmap.Canvas()->Brush.Color = clBlack;
    // The corners come in reverse, yet the box is still columns and rows 2 to 11, the same 10 by
    // 10 ellipse.
    bitmap.Canvas()->Ellipse(12, 12, 2, 2);
    EXPECT_EQ(Rows(bitmap, 2, 2, 10, 10), fixtures::BlackEllipse(10, 10));
}

TEST(Canvas, RectangleLeavesOutRightAndBottomEdges)
{
    TBitmap bitmap(10, 8);
    Wipe(bitmap, clYellow);
    bitmap.Canvas()->Pen.Color = clRed;
    bitmap.Canvas()->Brush.Color = clLime;
    // Right and bottom are exclusive: columns 2 to 5 and rows 2 to 4, which leaves two lime pixels
    // inside the red outline.
    bitmap.Canvas()->Rectangle(2, 2, 6, 5);
    const std::vector<std::string> expected{"..........", "..........", "..RRRR....", "..RLLR....",
                                            "..RRRR....", "..........", "..........", ".........."};
    EXPECT_EQ(Rows(bitmap, 0, 0, 10, 8), expected);
    EXPECT_EQ(Rows(bitmap, 0, 0, 10, 8), fixtures::RectanglePicture("rect_2_2_6_5.txt", 8))
        << "the reference picture";
}

TEST(Canvas, RectangleCoversTheWholeBitmap)
{
    TBitmap bitmap(256, 82);
    bitmap.Canvas()->Pen.Color = clYellow;
    bitmap.Canvas()->Brush.Color = clYellow;
    bitmap.Canvas()->Rectangle(0, 0, 256, 82);
    // A box of no size contains no pixel, so the count runs over the whole bitmap.
    EXPECT_EQ(CountOutside(bitmap, 0, 0, 0, 0, clYellow), 0);
}

TEST(Canvas, SegmentPolygonsMatchTheReferenceWithAndWithoutPen)
{
    const auto segments = fixtures::Segments();
    // Stops here on a wrong count, since the loop below indexes the segments by polygon number.
    ASSERT_EQ(segments.size(), 7u);
    // In the order of the segments in segments.txt, as index s pairs the two. The seventh point
    // repeats the first, so each outline is given closed.
    const std::array<std::array<TPoint, 7>, 7> polygons{{
        {{{0, 5}, {2, 3}, {4, 5}, {4, 23}, {2, 25}, {0, 23}, {0, 5}}},
        {{{0, 29}, {2, 27}, {4, 29}, {4, 47}, {2, 49}, {0, 47}, {0, 29}}},
        {{{24, 5}, {26, 3}, {28, 5}, {28, 23}, {26, 25}, {24, 23}, {24, 5}}},
        {{{24, 29}, {26, 27}, {28, 29}, {28, 47}, {26, 49}, {24, 47}, {24, 29}}},
        {{{3, 2}, {5, 0}, {23, 0}, {25, 2}, {23, 4}, {5, 4}, {3, 2}}},
        {{{3, 26}, {5, 24}, {23, 24}, {25, 26}, {23, 28}, {5, 28}, {3, 26}}},
        {{{3, 50}, {5, 48}, {23, 48}, {25, 50}, {23, 52}, {5, 52}, {3, 50}}},
    }};
    // Moves the figure away from the bitmap's edge, so that a pixel drawn at a negative digit
    // coordinate is seen and not clipped; it is taken off again when the pixels are noted. The
    // largest coordinates, 28 and 52, become 32 and 56, inside 40 by 62.
    constexpr int Offset = 4;
    for (std::size_t s = 0; s < polygons.size(); ++s) {
        for (const bool pen : {true, false}) {
            TBitmap bitmap(40, 62);
            Wipe(bitmap, clYellow);
            bitmap.Canvas()->Pen.Color = clRed;
            bitmap.Canvas()->Pen.Style = pen ? TPenStyle::psSolid : TPenStyle::psClear;
            bitmap.Canvas()->Brush.Color = clLime;
            std::array<TPoint, 7> points{};
            for (std::size_t i = 0; i < 7; ++i)
                points[i] = {polygons[s][i].x + Offset, polygons[s][i].y + Offset};
            bitmap.Canvas()->Polygon(points);

            fixtures::Pixels drawn;
            for (int y = 0; y < bitmap.Height(); ++y)
                for (int x = 0; x < bitmap.Width(); ++x)
                    if (const char c = ColourChar(bitmap.Pixel(x, y)); c != '.')
                        drawn[{x - Offset, y - Offset}] = c;
            // The maps are equal only if they hold the same pixels in the same colours, so a
            // missing pixel fails as surely as an extra one.
            EXPECT_EQ(drawn, pen ? segments[s].withPen : segments[s].fillOnly)
                << "segment " << s + 1 << (pen ? " with pen" : " fill only");
        }
    }
}

TEST(Canvas, PolygonUsesTheAlternateRule)
{
    // A pentagram: its centre is crossed twice and stays empty under the alternate rule.
    TBitmap bitmap(40, 40);
    Wipe(bitmap, clYellow);
    bitmap.Canvas()->Pen.Style = TPenStyle::psClear;
    bitmap.Canvas()->Brush.Color = clBlack;
    const TPoint star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    bitmap.Canvas()->Polygon(star);
    // Row 20 crosses the star's edges at about x = 9.9, 14.2, 25.8 and 30.1. Two crossings lie on
    // each side of x = 20, an even number, so the rule leaves it empty.
    EXPECT_EQ(bitmap.Pixel(20, 20), clYellow) << "the centre is inside twice";
    EXPECT_EQ(bitmap.Pixel(20, 8), clBlack) << "the top point is inside once";
    // On row 15 only the crossing at about x = 3.3 lies to the left of 8; one is odd, so the pixel
    // is filled.
    EXPECT_EQ(bitmap.Pixel(8, 15), clBlack) << "the left arm is inside once";
}

// A figure drawn partly outside a small bitmap gives the same pixels as the matching window
// of a larger bitmap, and nothing else is touched.
struct ClipCase {
    const char* name;
    int x1, y1, x2, y2;
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};
const ClipCase ClipCases[] = {
    {"left", -5, 3, 7, 12},    {"top", 3, -6, 12, 5},    {"right", 14, 2, 26, 11},
    {"bottom", 2, 13, 12, 25}, {"corner", -4, -4, 6, 6}, {"around", -3, -3, 20, 20},
};

class Clipping : public testing::TestWithParam<ClipCase>
{
};

TEST_P(Clipping, FiguresAreCutAtTheEdges)
{
    const ClipCase c = GetParam();
    // Wide enough to keep each case whole in the large bitmap: the coordinates run from -6 to 26,
    // so from 10 to 42 after the shift, inside 48 by 48.
    constexpr int Margin = 16;
    for (const int figure : {0, 1, 2}) {
        TBitmap small(16, 16);
        TBitmap large(16 + 2 * Margin, 16 + 2 * Margin);
        // `m` picks both the bitmap and the shift: 0 draws on the small one as given, Margin on
        // the large one.
        for (const int m : {0, Margin}) {
            TBitmap& target = m == 0 ? small : large;
            Wipe(target, clYellow);
            TCanvas& canvas = *target.Canvas();
            canvas.Pen.Color = clRed;
            canvas.Brush.Color = clLime;
            if (figure == 0)
                canvas.Rectangle(c.x1 + m, c.y1 + m, c.x2 + m, c.y2 + m);
            else if (figure == 1)
                canvas.Ellipse(c.x1 + m, c.y1 + m, c.x2 + m, c.y2 + m);
            else {
                const TPoint points[] = {
                    {c.x1 + m, c.y1 + m}, {c.x2 + m, c.y1 + m + 3}, {c.x1 + m + 2, c.y2 + m}};
                canvas.Polygon(points);
            }
        }
        EXPECT_EQ(Rows(small, 0, 0, 16, 16), Rows(large, Margin, Margin, 16, 16)) << "figure " << figure;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, Clipping, testing::ValuesIn(ClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, FarAwayAndExtremeCoordinatesDrawOnlyWhatIsVisible)
{
    TBitmap bitmap(8, 8);
    Wipe(bitmap, clYellow);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen.Color = clRed;
    canvas.Brush.Color = clLime;
    canvas.Rectangle(INT_MIN, INT_MIN, -1, -1);
    canvas.Ellipse(1000, 1000, 2000, 2000);
    // This box is 2^32 - 1 wide, more than an int can hold, so plain int subtraction of its
    // corners would overflow. The yellow expected below the diagonal means that this ellipse, too,
    // must leave no pixel there.
    canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    // A huge triangle whose long edge is the diagonal y = x: above it the fill, on it the pen.
    const TPoint far[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}};
    canvas.Polygon(far);
    EXPECT_EQ(Rows(bitmap, 0, 0, 8, 4),
              (std::vector<std::string>{"RLLLLLLL", ".RLLLLLL", "..RLLLLL", "...RLLLL"}));
    EXPECT_EQ(bitmap.Pixel(1, 7), clYellow);

    TBitmap other(8, 8);
    Wipe(other, clYellow);
    // Rows 2 and 3 are the top and bottom edges, so the outline alone covers them and no brush
    // colour shows.
    other.Canvas()->Rectangle(INT_MIN, 2, INT_MAX, 4);
    EXPECT_EQ(Rows(other, 0, 0, 8, 5),
              (std::vector<std::string>{"........", "........", "########", "########", "........"}));
}

TEST(Canvas, EveryDrawingOperationReportsAChange)
{
    TBitmap bitmap(10, 10);
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    const TPoint points[] = {{1, 1}, {5, 1}, {3, 4}};
    bitmap.Canvas()->Rectangle(0, 0, 4, 4);
    bitmap.Canvas()->Ellipse(0, 0, 4, 4);
    bitmap.Canvas()->Polygon(points);
    // One report for each call, however many pixels it sets.
    EXPECT_EQ(changes, 3);
}

} // namespace
