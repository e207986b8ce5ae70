// Where a window goes on the desktop, as plain arithmetic over rectangles: snapping, the way
// out of a panel, the way back onto a screen.
#include "Placement.h"

#include <gtest/gtest.h>

#include <utility>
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

// A window manager's first place for a new window: a nudge (a title bar's room) or a place of
// its own, by how far it lies from where the window asked to go.
TEST(Placement, ANudgeIsWithinSixtyFourPixelsAlongXPlusAlongY)
{
    const struct {
        TPoint Now;
        bool Nudge;
    } cases[] = {
        {{1664, 974}, true},  {{1664, 950}, true},  {{1640, 934}, true}, {{1600, 974}, true},
        {{1599, 974}, false}, {{1630, 940}, false}, {{0, 0}, false},     {{1700, 1010}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlacementNudge({1664, 974}, c.Now), c.Nudge) << c.Now.x << ", " << c.Now.y;
}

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

// Two monitors side by side or one above the other, one of them at twice the scale, in the
// screen's pixels; the system gives the window the scale of the monitor that holds its centre,
// and the window answers with a size of 256 x 106 times that scale.
struct ScaleBorder {
    const char* name;
    std::vector<std::pair<TMonitor, int>> monitors; // and each one's scale
    TRect dropped;                                  // where the user left the window, at scale 1
    bool wasInside;
};

const TMonitor* MonitorHolding(const std::vector<std::pair<TMonitor, int>>& Monitors, TPoint Point,
                               int* Scale)
{
    for (const auto& [monitor, scale] : Monitors)
        if (monitor.Screen.Contains(Point)) {
            *Scale = scale;
            return &monitor;
        }
    return nullptr;
}

TEST(Placement, AWindowTakingTheScaleOfTheMonitorItIsOnSettlesThere)
{
    const TMonitor left{R(0, 0, 1920, 1080), R(0, 0, 1920, 1040)};
    const TMonitor right{R(1920, 0, 1920, 1080), R(1920, 0, 1920, 1040)};
    const TMonitor top{R(0, 0, 1920, 1080), R(0, 0, 1920, 1080)};
    const TMonitor bottom{R(0, 1080, 1920, 1080), R(0, 1080, 1920, 1040)};
    const ScaleBorder cases[] = {
        // The left edge between 1664 and 1792: at 1 x the centre is on the left, at 2 x, grown
        // from the top-left, on the right.
        {"higher scale on the left", {{left, 2}, {right, 1}}, R(1700, 500, 256, 106), false},
        {"higher scale on the right", {{left, 1}, {right, 2}}, R(1800, 500, 256, 106), false},
        {"higher scale above", {{top, 2}, {bottom, 1}}, R(800, 1000, 256, 106), false},
        {"higher scale below", {{top, 1}, {bottom, 2}}, R(800, 1000, 256, 106), false},
        {"the start corner of a monitor that goes to 2 x", {{left, 2}}, R(1664, 934, 256, 106), true},
        {"across the border, inside the work areas", {{left, 2}, {right, 1}}, R(1750, 900, 256, 106), true},
    };
    for (const ScaleBorder& c : cases) {
        SCOPED_TRACE(c.name);
        TRect frame = c.dropped;
        int scale = 1;
        int changes = 0;
        for (int step = 0; step < 10; ++step) {
            int wanted = 0;
            const TMonitor* monitor = MonitorHolding(c.monitors, frame.Center(), &wanted);
            ASSERT_NE(monitor, nullptr) << "the centre left every monitor at step " << step;
            if (wanted == scale)
                break;
            ++changes;
            scale = wanted;
            frame = ResizedForScale(frame, {256 * scale, 106 * scale}, *monitor, c.wasInside);
        }
        EXPECT_LE(changes, 1) << "the window flips between the two scales";
        int settled = 0;
        const TMonitor* monitor = MonitorHolding(c.monitors, frame.Center(), &settled);
        ASSERT_NE(monitor, nullptr);
        EXPECT_EQ(settled, scale) << "it has the scale of the monitor it is on";
        EXPECT_EQ(frame.Width(), 256 * scale);
        if (c.wasInside) {
            EXPECT_TRUE(monitor->WorkArea.Contains(frame)) << "clear of the panels and on screen";
        }
    }
    // The start corner, exactly: grown about its centre, then back above the panel.
    EXPECT_EQ(ResizedForScale(R(1664, 934, 256, 106), {512, 212}, left, true), R(1408, 828, 512, 212));
    EXPECT_EQ(ResizedForScale(R(1664, 934, 256, 106), {512, 212}, left, false), R(1536, 881, 512, 212))
        << "one the user left over the panel keeps its centre";
}

} // namespace
