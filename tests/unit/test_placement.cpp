// Where a window goes on the desktop, as plain arithmetic over rectangles: snapping, the way
// out of a panel, the way back onto a screen.
#include "Placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr TRect R(int x, int y, int w, int h)
{
    return TRect::FromSize(x, y, w, h);
}

// A 1920 x 1080 monitor with a 40-pixel panel along its bottom.
constexpr TRect Work = R(0, 0, 1920, 1040);

struct Snap {
    const char* name;
    TRect frame;
    TPoint to;
};

TEST(Placement, SnapsOntoEdgesNearerThanTheBuffer)
{
    const Snap cases[] = {
        {"far from every edge", R(500, 400, 256, 106), {500, 400}},
        {"9 from the left", R(9, 400, 256, 106), {0, 400}},
        {"10 from the left stays", R(10, 400, 256, 106), {10, 400}},
        {"9 past the left", R(-9, 400, 256, 106), {0, 400}},
        {"9 from the right", R(1920 - 256 - 9, 400, 256, 106), {1920 - 256, 400}},
        {"9 from the top and the bottom at once: the top", R(300, 9, 256, 1040 - 18), {300, 0}},
        {"into the corner above the panel", R(1660, 930, 256, 106), {1664, 934}},
        {"11 over the panel stays", R(600, 1040 - 106 + 11, 256, 106), {600, 945}},
    };
    for (const Snap& c : cases)
        EXPECT_EQ(SnappedTopLeft(c.frame, Work, 10), c.to) << c.name;
}

struct Panel {
    const char* name;
    TRect frame;
    TRect before; // the work area when the desktop was last read; empty: none was known
    std::optional<TPoint> to;
};

TEST(Placement, AWindowAPanelNowCoversMovesTheLeastDistance)
{
    const Panel cases[] = {
        {"inside: stays", R(1664, 934, 256, 106), R(0, 0, 1920, 1080), std::nullopt},
        {"covered at the bottom: up", R(1664, 974, 256, 106), R(0, 0, 1920, 1080), TPoint{1664, 934}},
        {"no work area known before: up", R(1664, 974, 256, 106), TRect{}, TPoint{1664, 934}},
        {"left over a panel by the user: stays", R(1664, 974, 256, 106), Work, std::nullopt},
        {"covered on the left: right", R(-20, 300, 256, 106), R(-40, 0, 1960, 1080), TPoint{0, 300}},
    };
    for (const Panel& c : cases)
        EXPECT_EQ(OutOfPanels(c.frame, Work, c.before), c.to) << c.name;
    EXPECT_EQ(TopLeftInside(R(100, 100, 3000, 2000), Work), (TPoint{0, 0})) << "larger: its top-left";
}

TEST(Placement, AWindowOffEveryScreenComesBackToTheNearestWorkArea)
{
    const std::vector<TMonitor> two{{R(0, 0, 1920, 1080), Work},
                                    {R(1920, 0, 1920, 1080), R(1920, 0, 1920, 1080)}};
    EXPECT_EQ(BackOnScreen(R(3800, 500, 256, 106), two, two[1].WorkArea), std::nullopt) << "touches one";
    EXPECT_EQ(BackOnScreen(R(4000, 500, 256, 106), two, two[1].WorkArea), (TPoint{3840 - 256, 500}));
    EXPECT_EQ(BackOnScreen(R(100, -300, 256, 106), two, Work), (TPoint{100, 0}));
    EXPECT_EQ(BackOnScreen(R(100, -300, 256, 106), {}, TRect{}), std::nullopt) << "no desktop: nowhere";
}

} // namespace
