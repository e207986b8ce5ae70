// The Windows back end's form pixels: n x n of the screen's at a scale of n.
#include "DesktopScale.h"

#include <gtest/gtest.h>

namespace
{

struct Case {
    const char* name;
    int scale;
    RECT screen;
    TRect inside;   // whole form pixels within it: a work area clear of the panels
    TRect covering; // every form pixel it touches: a panel, a part to paint anew
};

class FormPixels : public testing::TestWithParam<Case>
{
};

TEST_P(FormPixels, RectanglesRoundInwardOrOutward)
{
    const Case& c = GetParam();
    EXPECT_EQ(FormPixelsInside(c.screen, c.scale), c.inside);
    EXPECT_EQ(FormPixelsCovering(c.screen, c.scale), c.covering);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormPixels,
    testing::Values(
        Case{"one_is_the_screen", 1, {-7, 3, 1921, 1041}, {-7, 3, 1921, 1041}, {-7, 3, 1921, 1041}},
        Case{"even_edges", 2, {0, 0, 1920, 1040}, {0, 0, 960, 520}, {0, 0, 960, 520}},
        Case{"odd_edges", 2, {1, 1, 1081, 1081}, {1, 1, 540, 540}, {0, 0, 541, 541}},
        Case{"monitor_left_of_the_primary", 3, {-1920, -1, 0, 1080}, {-640, 0, 0, 360}, {-640, -1, 0, 360}},
        Case{"panel_along_the_bottom", 2, {0, 1041, 1920, 1080}, {0, 521, 960, 540}, {0, 520, 960, 540}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormPixels, PointsRoundDownAlsoLeftOfTheOrigin)
{
    struct {
        int screen, scale, form;
    } const cases[] = {{0, 2, 0},   {1, 2, 0},   {2, 2, 1},   {-1, 2, -1},
                       {-2, 2, -1}, {-3, 2, -2}, {-4, 3, -2}, {5, 3, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ToFormPixels(c.screen, c.scale), c.form) << c.screen << " at " << c.scale;
    EXPECT_EQ(ToFormPixels(POINT{-1, 3}, 2), (TPoint{-1, 1}));
}

TEST(FormPixels, BackToTheScreenIsNTimes)
{
    const RECT r = ToScreenPixels({-3, 4, 253, 110}, 2);
    EXPECT_EQ(r.left, -6);
    EXPECT_EQ(r.top, 8);
    EXPECT_EQ(r.right, 506);
    EXPECT_EQ(r.bottom, 220);
}

TEST(FormPixels, ScaleForDpiIsTheNearestWholeNumberFrom150PercentUp)
{
    struct {
        int dpi, scale;
    } const cases[] = {{96, 1}, {120, 1}, {143, 1}, {144, 2}, {168, 2}, {192, 2}, {240, 3}, {288, 3}, {0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ScaleForDpi(c.dpi), c.scale) << c.dpi << " dpi";
}

// A 150 % laptop screen (2880 x 1800, a 96-pixel taskbar along its bottom) and a 100 % monitor
// to its right and a little lower: each keeps its top-left corner, and is as wide and high as
// its screen pixels divided by its own scale.
const TScreenMonitor MixedDesk[] = {
    {{0, 0, 2880, 1800}, {0, 0, 2880, 1704}, 2},
    {{2880, 200, 4800, 1280}, {2880, 200, 4800, 1280}, 1},
};

TEST(DesktopFormPixels, EachMonitorKeepsItsCornerAndDividesItsSize)
{
    EXPECT_EQ(FormArea(MixedDesk[0]), (TRect{0, 0, 1440, 900}));
    EXPECT_EQ(FormWorkArea(MixedDesk[0]), (TRect{0, 0, 1440, 852}));
    EXPECT_EQ(FormArea(MixedDesk[1]), (TRect{2880, 200, 4800, 1280}));
    const TScreenMonitor left150{{-2881, 0, 0, 1800}, {-2881, 0, -1, 1703}, 2};
    EXPECT_EQ(FormWorkArea(left150), (TRect{-2881, 0, -1441, 851})) << "inside: odd sizes round down";
}

TEST(DesktopFormPixels, PointsGoByTheMonitorTheyAreOn)
{
    struct {
        POINT screen;
        TPoint form;
    } const cases[] = {
        {{0, 0}, {0, 0}},           {{2879, 1799}, {1439, 899}},
        {{2880, 200}, {2880, 200}}, {{4799, 1279}, {4799, 1279}},
        {{-5, 10}, {-3, 5}},        {{3000, 100}, {3000, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToDesktopFormPixels(c.screen, MixedDesk), c.form) << c.screen.x << ", " << c.screen.y;
}

TEST(DesktopFormPixels, BackToTheScreenByTheMonitorThatHoldsThePoint)
{
    struct {
        TPoint form;
        POINT screen;
    } const cases[] = {
        {{0, 0}, {0, 0}},           {{1439, 899}, {2878, 1798}}, {{2880, 200}, {2880, 200}},
        {{3100, 700}, {3100, 700}}, {{2500, 300}, {2500, 300}}, // in neither: by the nearer one, the
                                                                // right-hand monitor
    };
    for (const auto& c : cases) {
        const POINT p = ToDesktopScreenPixels(c.form, MixedDesk);
        EXPECT_EQ(p.x, c.screen.x) << c.form.x << ", " << c.form.y;
        EXPECT_EQ(p.y, c.screen.y) << c.form.x << ", " << c.form.y;
    }
    for (const TPoint form : {TPoint{17, 33}, TPoint{1000, 851}, TPoint{4000, 1000}})
        EXPECT_EQ(ToDesktopFormPixels(ToDesktopScreenPixels(form, MixedDesk), MixedDesk), form)
            << "there and back, " << form.x << ", " << form.y;
}

} // namespace
