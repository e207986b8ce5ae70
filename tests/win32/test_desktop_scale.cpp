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

} // namespace
