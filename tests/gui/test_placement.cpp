// Where FormCreate puts the window, for every edge the desktop's panel may sit at.
#include "GuiSupport.h"
#include "Monitors.h"
#include "WinApi.h"

#include <gtest/gtest.h>

namespace
{

// A monitor of x, y, width and height, and its work area, the same way.
constexpr TRect R(int x, int y, int w, int h)
{
    // The last two numbers are a size, not edges: R(60, 30, 1860, 1050) ends at Right 1920 and
    // Bottom 1080.
    return TRect::FromSize(x, y, w, h);
}

// The primary monitor goes first in the list and the others follow in the order given.
std::vector<TMonitor> Desktop(TRect Screen, TRect WorkArea, std::vector<TMonitor> Others = {})
{
    std::vector<TMonitor> all{{Screen, WorkArea}};
    all.insert(all.end(), Others.begin(), Others.end());
    return all;
}

// The two rectangles are in desktop coordinates but expected is not, so they differ as soon as the
// primary monitor starts anywhere but (0, 0). PrintTo makes GoogleTest show a failing case by its
// name instead of the struct's raw bytes.
struct PlacementCase {
    const char* name;
    TRect screen;
    TRect workArea;
    TPoint expected; // as the program counts: from the primary monitor's top-left
    std::vector<TMonitor> others = {};
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

// The expected numbers come from a window of 256 by 106, taken off the work area's right and
// bottom edges. With a bottom panel of 40 that gives 1920 - 256 = 1664 and 1040 - 106 = 934. A
// panel at the top or left leaves those two edges alone, so TopTaskbar expects the same place as
// NoTaskbar. If the form's size changes, these numbers must change with it.
const PlacementCase Cases[] = {
    {"BottomTaskbar40", R(0, 0, 1920, 1080), R(0, 0, 1920, 1040), {1664, 934}},
    {"BottomTaskbar30OnSmallScreen", R(0, 0, 1024, 768), R(0, 0, 1024, 738), {768, 632}},
    {"NoTaskbar", R(0, 0, 1920, 1080), R(0, 0, 1920, 1080), {1664, 974}},
    {"TopTaskbar", R(0, 0, 1920, 1080), R(0, 40, 1920, 1040), {1664, 974}},
    {"LeftTaskbar", R(0, 0, 1920, 1080), R(60, 0, 1860, 1080), {1664, 974}},
    {"RightTaskbar", R(0, 0, 1920, 1080), R(0, 0, 1860, 1080), {1604, 974}},
    // Panels on two edges: the window goes above the bottom one and beside the right one.
    {"BottomAndRightPanels", R(0, 0, 1920, 1080), R(0, 0, 1860, 1040), {1604, 934}},
    {"TopAndLeftPanels", R(0, 0, 1920, 1080), R(60, 30, 1860, 1050), {1664, 974}},
    {"PanelsOnAllFourEdges", R(0, 0, 1920, 1080), R(60, 30, 1800, 1010), {1604, 934}},
    {"PrimaryOnTheRight",
     R(1920, 0, 1920, 1080),
     R(1920, 0, 1920, 1040),
     {1664, 934},
     {{R(0, 0, 1920, 1080), R(0, 0, 1920, 1080)}}},
    {"PrimaryBelow",
     R(0, 1080, 1280, 1024),
     R(0, 1080, 1280, 994),
     {1024, 888},
     {{R(0, 0, 1920, 1080), R(0, 0, 1920, 1040)}}},
    {"PrimaryOnTheLeftOfAnother",
     R(0, 0, 1920, 1080),
     R(0, 0, 1920, 1040),
     {1664, 934},
     {{R(1920, 0, 1920, 1080), R(1920, 0, 1920, 1080)}}},
};

class Placement : public testing::TestWithParam<PlacementCase>
{
};

// The desktop has to be set before FormCreate, which works out the place from it. Each case builds
// a form of its own, so no position carries over from another case or from F_Root.
TEST_P(Placement, WindowSitsInTheFreeBottomRightCorner)
{
    const PlacementCase& c = GetParam();
    SetDesktopForTesting(Desktop(c.screen, c.workArea, c.others));
    TF_Root form(nullptr);
    form.FormCreate(&form);
    form.Peer()->Show();
    EXPECT_EQ(TPoint(form.Left(), form.Top()), c.expected);
    // Frame counts in desktop coordinates, unlike Left and Top. In PrimaryOnTheRight, Left is 1664
    // while the frame starts at 1920 + 1664 = 3584.
    EXPECT_EQ(form.Frame().TopLeft(), TPoint(c.screen.Left + c.expected.x, c.screen.Top + c.expected.y))
        << "on the primary monitor";
    EXPECT_TRUE(c.workArea.Contains(form.Frame())) << "on screen and clear of the panels";
    EXPECT_EQ(form.FormStyle(), fsStayOnTop);
    form.Peer()->Hide();
    // The desktop is state outside the form, so it is put back for the tests that run after this
    // one.
    SetDesktopForTesting(std::nullopt);
}

// The lambda turns the case's name into the end of the test's name. GoogleTest takes only letters,
// digits and underscores there and wants each name once, so a new row needs a distinct name
// without spaces.
INSTANTIATE_TEST_SUITE_P(Desktops, Placement, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PanelChange {
    const char* name;
    TPoint window;
    TRect before; // work areas of a 1920 x 1080 monitor
    TRect after;
    TPoint expected;
    friend void PrintTo(const PanelChange& c, std::ostream* os) { *os << c.name; }
};

// A window moves only if it was clear of the panels before and is covered after. In the first row
// its bottom, 934 + 106 = 1040, just fits the old work area; the new one ends at 1020, so Top
// becomes 914 and Left stays. The window at Top 1000 already reached 1106, past the old edge of
// 1040, and is left alone. A panel that goes away does not pull the window back down.
const PanelChange Changes[] = {
    {"PanelGrowsUnderTheWindow", {1664, 934}, R(0, 0, 1920, 1040), R(0, 0, 1920, 1020), {1664, 914}},
    {"PanelComesLate", {1664, 974}, R(0, 0, 1920, 1080), R(0, 0, 1920, 1040), {1664, 934}},
    {"PanelComesOnTheRight", {1664, 934}, R(0, 0, 1920, 1040), R(0, 0, 1860, 1040), {1604, 934}},
    {"WindowElsewhereStays", {800, 500}, R(0, 0, 1920, 1040), R(0, 0, 1920, 1020), {800, 500}},
    {"WindowTheUserLeftOverThePanelStays",
     {1664, 1000},
     R(0, 0, 1920, 1040),
     R(0, 0, 1920, 1020),
     {1664, 1000}},
    {"PanelGoneWindowStays", {1664, 934}, R(0, 0, 1920, 1040), R(0, 0, 1920, 1080), {1664, 934}},
};

class PanelChanges : public testing::TestWithParam<PanelChange>
{
};

TEST_P(PanelChanges, AWindowThatAPanelNowCoversMovesTheLeastDistanceOut)
{
    const PanelChange& c = GetParam();
    SetDesktopForTesting(Desktop(R(0, 0, 1920, 1080), c.before));
    TF_Root form(nullptr);
    // FormCreate is not called here, so the place comes from the case and not from the corner
    // rule.
    form.SetLeft(c.window.x);
    form.SetTop(c.window.y);
    form.Peer()->Show();
    form.SetLeft(c.window.x); // where the user left it
    form.SetTop(c.window.y);
    // This call meets the window in its final place with the old work area still set. It must move
    // nothing, and it comes before the change so that a window covered only now can be told from
    // one already over a panel.
    form.DesktopChanged();
    ASSERT_EQ(form.Frame().TopLeft(), c.window) << "nothing changed yet";
    SetDesktopForTesting(Desktop(R(0, 0, 1920, 1080), c.after));
    form.DesktopChanged();
    EXPECT_EQ(form.Frame().TopLeft(), c.expected);
    form.Peer()->Hide();
    SetDesktopForTesting(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Desktops, PanelChanges, testing::ValuesIn(Changes),
                         [](const auto& info) { return std::string(info.param.name); });

// The same changes while the window is hidden from the tray: it comes back where the rules put
// it, and still counts as clear of the panels (a later change moves it again).
struct HiddenChange {
    const char* name;
    TRect screenAfter;
    TRect workAreaAfter;
    TPoint expected;
    friend void PrintTo(const HiddenChange& c, std::ostream* os) { *os << c.name; }
};

// Each row starts from {1664, 934}. The move is the least that clears the panels, not a new
// placement: in PanelMovesToTheRight, Left becomes 1860 - 256 = 1604, but Top stays 934 although
// the free corner is now at 974. When the screen shrinks, both change: 1680 - 256 = 1424 and 1010
// - 106 = 904.
const HiddenChange HiddenChanges[] = {
    {"PanelGrowsFrom40To80", R(0, 0, 1920, 1080), R(0, 0, 1920, 1000), {1664, 894}},
    {"ScreenShrinksTo1680x1050", R(0, 0, 1680, 1050), R(0, 0, 1680, 1010), {1424, 904}},
    {"PanelMovesToTheRight", R(0, 0, 1920, 1080), R(0, 0, 1860, 1080), {1604, 934}},
    {"NothingThatTouchesIt", R(0, 0, 1920, 1080), R(0, 30, 1920, 1050), {1664, 934}},
};

class HiddenWindow : public testing::TestWithParam<HiddenChange>
{
};

TEST_P(HiddenWindow, DesktopChangesWhileHiddenApplyWhenItComesBack)
{
    const HiddenChange& c = GetParam();
    SetDesktopForTesting(Desktop(R(0, 0, 1920, 1080), R(0, 0, 1920, 1040)));
    TF_Root form(nullptr);
    form.FormCreate(&form);
    form.Peer()->Show();
    ASSERT_EQ(form.Frame().TopLeft(), TPoint(1664, 934));
    form.Peer()->Hide(); // as Application.Minimize takes it off the screen
    SetDesktopForTesting(Desktop(c.screenAfter, c.workAreaAfter));
    // The change is announced while the window is hidden, and the place is checked only after
    // Show, so the form may apply it at either moment.
    form.DesktopChanged();
    form.Peer()->Show();
    EXPECT_EQ(form.Frame().TopLeft(), c.expected);
    EXPECT_TRUE(c.workAreaAfter.Contains(form.Frame())) << "clear of the panels, wholly on screen";
    // Still a window clear of the panels, not one the user left over a panel: the next change
    // moves it too.
    const int raised = form.Frame().Bottom - 20;
    // TRect in braces takes edges, unlike R. In PanelGrowsFrom40To80 the frame ends at 894 + 106 =
    // 1000, so raised is 980 and the new panel cuts 20 pixels into the window.
    SetDesktopForTesting(Desktop(c.screenAfter, TRect{0, 0, c.workAreaAfter.Right, raised}));
    form.DesktopChanged();
    EXPECT_EQ(form.Frame().Bottom, raised);
    form.Peer()->Hide();
    SetDesktopForTesting(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Desktops, HiddenWindow, testing::ValuesIn(HiddenChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowFunctions, TaskbarIsTheStripTheWorkAreaLeavesOut)
{
    SetDesktopForTesting(Desktop(R(0, 0, 1920, 1080), R(0, 0, 1920, 1040)));
    RECT r{};
    const HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    // A null handle would leave nothing to measure, so the test stops here instead of going on to
    // compare a rectangle that was not filled in.
    ASSERT_NE(taskbar, nullptr);
    EXPECT_TRUE(GetWindowRect(taskbar, &r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 1040);
    EXPECT_EQ(r.right, 1920);
    EXPECT_EQ(r.bottom, 1080);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    // A primary monitor right of another: still (0, 0) at its top-left.
    SetDesktopForTesting(
        Desktop(R(1920, 0, 1280, 1024), R(1920, 0, 1280, 994), {{R(0, 0, 1920, 1080), R(0, 0, 1920, 1080)}}));
    EXPECT_TRUE(GetWindowRect(FindWindowA("Shell_TrayWnd", nullptr), &r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 994);
    EXPECT_EQ(r.right, 1280);
    EXPECT_EQ(r.bottom, 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    // With a work area as large as the screen there is no strip, so the lookup finds no taskbar.
    // Callers must expect null here, and GetWindowRect answers a null handle with false.
    SetDesktopForTesting(Desktop(R(0, 0, 1920, 1080), R(0, 0, 1920, 1080)));
    EXPECT_EQ(FindWindowA("Shell_TrayWnd", nullptr), nullptr);
    EXPECT_FALSE(GetWindowRect(nullptr, &r));
    SetDesktopForTesting(std::nullopt);
    // The same lookup also finds the program's own form, by class name and title together.
    EXPECT_EQ(FindWindowA("TF_Root", "Таймер"), F_Root->Handle());
}

} // namespace
