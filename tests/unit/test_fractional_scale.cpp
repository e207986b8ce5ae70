// Drawing at a fractional scale: where form pixels land in device pixels, and the clock's
// picture drawn again from its figures so that alike segments come out alike.
#include "clock/ClockFace.h"
#include "clock/DrawDigit.h"
#include "graphics/Bitmap.h"
#include "graphics/Scale.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Painting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr TScale OneAndHalf{180};

struct PxCase {
    int Per120;
    int Form;
    int Device;
};

TEST(Scale, FormPixelsLandOnSnappedDevicePixels)
{
    const PxCase cases[] = {
        {120, 7, 7},   {120, -3, -3},   {240, 5, 10},    {180, 1, 2}, {180, 2, 3},
        {180, 3, 5},   {180, -1, -1},   {180, -2, -3},   {150, 4, 5}, {150, 2, 3},
        {360, -1, -3}, {180, 256, 384}, {180, 106, 159},
    };
    for (const PxCase& c : cases) {
        const TScale scale{c.Per120};
        EXPECT_EQ(scale.Px(c.Form), c.Device) << c.Per120 << " of " << c.Form;
        // Every device pixel from where a form pixel starts to where the next one does shows it.
        for (int d = scale.Px(c.Form); d < scale.Px(c.Form + 1); ++d)
            EXPECT_EQ(scale.FormAt(d), c.Form) << c.Per120 << " at " << d;
    }
}

TEST(Scale, TakesTheNearestOneHundredTwentiethAndNeverLessThanOne)
{
    EXPECT_EQ(TScale::FromFactor(1.5), OneAndHalf);
    EXPECT_EQ(TScale::FromFactor(1.25).Per120, 150);
    EXPECT_EQ(TScale::FromFactor(2.0), TScale::Whole(2));
    EXPECT_EQ(TScale::FromFactor(0.5), TScale::Whole(1));
    EXPECT_TRUE(TScale::Whole(3).IsWhole());
    EXPECT_FALSE(OneAndHalf.IsWhole());
    EXPECT_EQ(OneAndHalf.Rounded(), 2);
    EXPECT_EQ(TScale{150}.Rounded(), 1);
}

// The widths of the black runs along a row (Along {1, 0}) or a column ({0, 1}) from From.
std::vector<int> BlackRuns(const TBitmap& Picture, TPoint From, TPoint Along)
{
    std::vector<int> widths;
    bool inRun = false;
    for (TPoint p = From; p.x < Picture.Width() && p.y < Picture.Height();
         p = {p.x + Along.x, p.y + Along.y}) {
        const bool black = Picture.Pixel(p.x, p.y) == clBlack;
        if (black && inRun)
            ++widths.back();
        else if (black)
            widths.push_back(1);
        inRun = black;
    }
    return widths;
}

// The clock's picture as every tick starts it: covered whole in its key colour, yellow.
std::unique_ptr<TBitmap> CoveredPicture()
{
    auto picture = std::make_unique<TBitmap>(ClockWidth, ClockHeight);
    TCanvas& canvas = *picture->Canvas();
    canvas.Pen.Color = clYellow;
    canvas.Brush.Color = clYellow;
    canvas.Rectangle(0, 0, ClockWidth, ClockHeight);
    return picture;
}

// Two 8s where the clock has its hours' digits, one at an even and one at an odd column.
std::unique_ptr<TBitmap> TwoEights()
{
    auto picture = CoveredPicture();
    TCanvas& canvas = *picture->Canvas();
    DrawDigit(canvas, 10, 10, clYellow, clBlack, 8);
    DrawDigit(canvas, 45, 10, clYellow, clBlack, 8);
    return picture;
}

std::unique_ptr<TBitmap> FromFigures(const TBitmap& Picture, TScale Scale)
{
    auto scaled = std::make_unique<TBitmap>(Scale.Px(Picture.Width()), Scale.Px(Picture.Height()));
    std::unique_ptr<TBitmap> scratch;
    EXPECT_TRUE(Picture.Figures().Whole());
    Picture.Figures().DrawScaled(*scaled, Scale, scratch);
    return scaled;
}

std::unique_ptr<TBitmap> PixelByPixel(const TBitmap& Picture, TScale Scale)
{
    auto scaled = std::make_unique<TBitmap>(Scale.Px(Picture.Width()), Scale.Px(Picture.Height()));
    DrawPicture(*scaled, {0, 0}, Picture, Scale, false,
                TRect::FromSize(0, 0, scaled->Width(), scaled->Height()));
    return scaled;
}

// Each segment, drawn where the hours' digits lie (an even and an odd column), gives the same
// device pixels counted from its own snapped corner; scaled pixel by pixel it does not.
TEST(FractionalScale, EachSegmentComesOutAlikeWhereverItLies)
{
    for (const Segment& segment : SegmentTable) {
        int left = segment.Points[0].x;
        int top = segment.Points[0].y;
        for (const TPoint p : segment.Points) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
        }
        std::vector<TColor> fromFigures[2];
        std::vector<TColor> naive[2];
        for (int k = 0; k < 2; ++k) {
            const int x = k == 0 ? 10 : 45;
            auto picture = CoveredPicture();
            TCanvas& canvas = *picture->Canvas();
            canvas.Brush.Color = clBlack;
            std::array<TPoint, 7> points{};
            for (std::size_t i = 0; i < points.size(); ++i)
                points[i] = {x + segment.Points[i].x, 10 + segment.Points[i].y};
            canvas.Polygon(points);
            const auto drawn = FromFigures(*picture, OneAndHalf);
            const auto scaled = PixelByPixel(*picture, OneAndHalf);
            for (int j = 0; j < OneAndHalf.Px(24); ++j)
                for (int i = 0; i < OneAndHalf.Px(24); ++i) {
                    const int dx = OneAndHalf.Px(x + left) + i;
                    const int dy = OneAndHalf.Px(10 + top) + j;
                    fromFigures[k].push_back(drawn->Pixel(dx, dy));
                    naive[k].push_back(scaled->Pixel(dx, dy));
                }
        }
        EXPECT_EQ(fromFigures[0], fromFigures[1]) << "the segment lit by " << segment.LitFor;
        EXPECT_NE(naive[0], naive[1]) << "the segment lit by " << segment.LitFor;
    }
}

TEST(FractionalScale, EverySegmentIsTheSameWidth)
{
    const auto picture = TwoEights();
    const auto drawn = FromFigures(*picture, OneAndHalf);
    const TBitmap& scaled = *drawn;
    // A row through the four upper upright segments, and a column through each digit's three
    // crossbars: black runs of one width, which is the form's 3 pixels at 1.5, whole.
    EXPECT_EQ(BlackRuns(scaled, {0, OneAndHalf.Px(10 + 14)}, {1, 0}), std::vector<int>(4, 4));
    for (const int digit : {10, 45})
        EXPECT_EQ(BlackRuns(scaled, {OneAndHalf.Px(digit + 14), 0}, {0, 1}), std::vector<int>(3, 4))
            << "the digit at " << digit;
}

// The clock's control at 1.5: it shows its picture drawn again from the figures, and each tick
// anew (the copy it keeps between paints follows the picture).
TEST(FractionalScale, TheClockControlShowsEachTickDrawnAgain)
{
    TForm form;
    auto* image = new TImage(&form);
    image->SetBounds(0, 0, ClockWidth, ClockHeight);
    ElapsedCounter counter;
    TBitmap target(OneAndHalf.Px(ClockWidth), OneAndHalf.Px(ClockHeight));
    const TRect all = TRect::FromSize(0, 0, target.Width(), target.Height());
    for (int tick = 0; tick < 3; ++tick) {
        TickClock(*image->Canvas(), counter);
        image->PaintTree({target, OneAndHalf, {0, 0}, all});
        const auto expected = FromFigures(*image->Bitmap(), OneAndHalf);
        const auto shown = target.Bits();
        const auto want = std::as_const(*expected).Bits();
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), want.begin(), want.end())) << "tick " << tick;
    }
}

TEST(FractionalScale, TheKeyColourStaysAtTheBottomLeftAndThePictureIsCoveredWhole)
{
    const auto picture = TwoEights();
    const auto drawn = FromFigures(*picture, OneAndHalf);
    const TBitmap& scaled = *drawn;
    EXPECT_EQ(scaled.Pixel(0, scaled.Height() - 1), clYellow);
    for (int y = 0; y < scaled.Height(); ++y)
        for (int x = 0; x < scaled.Width(); ++x)
            ASSERT_TRUE(scaled.Pixel(x, y) == clYellow || scaled.Pixel(x, y) == clBlack) << x << ", " << y;
}

TEST(FractionalScale, AtAWholeScaleTheFiguresGiveThePicturePixelByPixel)
{
    const auto picture = TwoEights();
    const auto fromFigures = FromFigures(*picture, TScale::Whole(2));
    const auto naive = PixelByPixel(*picture, TScale::Whole(2));
    const auto a = fromFigures->Bits();
    const auto b = naive->Bits();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
}

TEST(FractionalScale, OnlyAPictureCoveredWholeSinceItsLastOtherChangeIsKeptAsFigures)
{
    TBitmap picture(20, 10);
    TCanvas& canvas = *picture.Canvas();
    canvas.Ellipse(2, 2, 8, 8);
    EXPECT_FALSE(picture.Figures().Whole()) << "white from its making, not from a figure";
    canvas.Rectangle(0, 0, 19, 10);
    EXPECT_FALSE(picture.Figures().Whole()) << "a column left out";
    canvas.Pen.Style = TPenStyle::psClear;
    canvas.Rectangle(0, 0, 20, 10);
    EXPECT_FALSE(picture.Figures().Whole()) << "without a pen the last row and column are left out";
    canvas.Rectangle(-1, -1, 21, 11);
    EXPECT_TRUE(picture.Figures().Whole());
    canvas.Ellipse(2, 2, 8, 8);
    EXPECT_EQ(picture.Figures().Count(), 2u);
    picture.SetPixel(1, 1, clRed);
    EXPECT_FALSE(picture.Figures().Whole()) << "a pixel set by hand is in no figure";
}

TEST(FractionalScale, FiguresFarOutsideThePictureDropTheFiguresRatherThanOverflow)
{
    TBitmap picture(20, 10);
    TCanvas& canvas = *picture.Canvas();
    canvas.Rectangle(0, 0, 20, 10);
    const TPoint far[] = {{-2147483647, 0}, {2147483647, 5}, {0, 9}};
    canvas.Polygon(far);
    EXPECT_FALSE(picture.Figures().Whole());
}
} // namespace
