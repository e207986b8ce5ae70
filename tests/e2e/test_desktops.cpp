// The program on desktops other than the default one: several monitors with the primary
// away from the origin, panels on two edges, a panel that comes after the program, and no
// window manager. Each test names the desktop it needs; CMake starts it with that desktop.
#include "E2eSupport.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <string>

using namespace std::chrono_literals;

namespace
{

std::string Here(const char* file)
{
    const std::string rc = std::getenv("TIMER_E2E_TINT2RC");
    return rc.substr(0, rc.rfind('/') + 1) + file;
}

// Waits for the window to be at `x`, `y` on the root; says where it is otherwise.
::testing::AssertionResult WindowAt(X11Desktop& desktop, XWindow window, int x, int y)
{
    std::optional<WindowInfo> info;
    if (WaitFor(
            [&] {
                info = desktop.Info(window);
                return info && info->x == x && info->y == y;
            },
            3s))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window is at " << (info ? info->x : -1) << ", "
                                         << (info ? info->y : -1) << ", not " << x << ", " << y;
}

// TIMER_E2E_SCREEN=3840x1080, monitors RIGHT (primary) and LEFT, the panel at the bottom
// of the primary.
TEST(Desktops, PrimaryOnTheRight)
{
    X11Desktop desktop;
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    EXPECT_TRUE(WindowAt(desktop, window->id, 1920 + 1920 - 256, 1080 - 40 - 106))
        << "bottom-right of the primary";
}

// TIMER_E2E_SCREEN=1920x2160, monitors BOTTOM (primary) and TOP.
TEST(Desktops, PrimaryBelow)
{
    X11Desktop desktop;
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    EXPECT_TRUE(WindowAt(desktop, window->id, 1920 - 256, 2160 - 40 - 106));
}

// A 40-pixel panel at the bottom and a 60-pixel one on the right.
TEST(Desktops, PanelsOnTwoEdges)
{
    X11Desktop desktop;
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    EXPECT_TRUE(WindowAt(desktop, window->id, 1920 - 60 - 256, 1080 - 40 - 106)) << "clear of both panels";
}

// No panel when the program starts; it comes afterwards, as from a login's autostart.
TEST(Desktops, APanelThatComesLateMovesTheWindowOutOfItsWay)
{
    X11Desktop desktop;
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    ASSERT_TRUE(WindowAt(desktop, window->id, 1920 - 256, 1080 - 106)) << "the corner, with no panel";
    Background panel({"tint2", "-c", Here("tint2rc")});
    EXPECT_TRUE(WindowAt(desktop, window->id, 1920 - 256, 1080 - 40 - 106)) << "just above the panel";
    EXPECT_TRUE(WaitFor([&] { return desktop.TrayIcon(timer.Pid()).has_value(); }, 5s)) << "the icon docks";

    // A window that the user moved away stays where it is when the panel changes again.
    Xdotool({"mousemove", "1700", "980"});
    Xdotool({"mousedown", "1"});
    for (int step = 1; step <= 4; ++step)
        Xdotool({"mousemove", std::to_string(1700 - 100 * step), std::to_string(980 - 100 * step)});
    Xdotool({"mouseup", "1"});
    ASSERT_TRUE(WindowAt(desktop, window->id, 1664 - 400, 934 - 400));
    Background second({"tint2", "-c", Here("tint2-right.rc")});
    ASSERT_TRUE(WaitFor([&] { return desktop.WorkArea().size() >= 4 && desktop.WorkArea()[2] == 1860; }, 5s));
    Sleep(300ms); // the time the program takes to hear of a panel, to show that it stays
    EXPECT_TRUE(WindowAt(desktop, window->id, 1664 - 400, 934 - 400));
}

// No window manager: placed by the panel's strut, and kept above a window mapped over it.
// (tint2 waits for a window manager before it shows its panel: the one of the desktop goes
// once the panel is up, and takes its work area with it.)
TEST(Desktops, NoWindowManager)
{
    const char* wm = std::getenv("TIMER_E2E_WM_PID");
    ASSERT_NE(wm, nullptr);
    kill(std::atoi(wm), SIGTERM);
    ASSERT_TRUE(WaitFor([&] { return kill(std::atoi(wm), 0) != 0; }, 3s));
    Background remove({"xprop", "-root", "-remove", "_NET_WORKAREA"});
    X11Desktop desktop;
    ASSERT_TRUE(WaitFor([&] { return desktop.WorkArea().empty(); }, 3s));
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    EXPECT_TRUE(WindowAt(desktop, window->id, 1920 - 256, 1080 - 40 - 106)) << "above the panel";
    Background other({"xmessage", "-geometry", "400x200+1500+800", "a window over the clock"});
    XWindow otherWindow = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            otherWindow = desktop.TopLevelNamed("xmessage").value_or(0);
            return otherWindow != 0 && desktop.Info(otherWindow) && desktop.Info(otherWindow)->viewable;
        },
        5s));
    EXPECT_TRUE(WaitFor([&] { return desktop.StackedAbove(window->id, otherWindow); }, 2s))
        << "the clock stays on top";
}

} // namespace
