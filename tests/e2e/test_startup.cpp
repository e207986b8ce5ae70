// The built program on a real desktop: where and how its window appears, its tray icon, and
// the clock moving on once a second.
#include "E2eSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace
{

bool Has(const std::vector<std::string>& list, const char* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(Startup, WindowAppearsCornerOnTopUndecoratedAndOffTheTaskbar)
{
    X11Desktop desktop;
    TimerProcess timer;
    // Catch the window the moment the window manager takes it on.
    XWindow window = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            const auto windows = desktop.ClientWindows(timer.Pid());
            window = windows.empty() ? 0 : windows.front();
            return window != 0;
        },
        5s))
        << timer.ErrorOutput();
    const auto firstState = desktop.AtomList(window, "_NET_WM_STATE");
    EXPECT_TRUE(Has(firstState, "_NET_WM_STATE_SKIP_TASKBAR")) << "from the first map";

    ASSERT_TRUE(WaitFor([&] { return desktop.Info(window) && desktop.Info(window)->viewable; }, 3s));
    const WindowInfo info = *desktop.Info(window);
    EXPECT_EQ(info.width, 256);
    EXPECT_EQ(info.height, 106);
    EXPECT_EQ(info.x, 1664);
    EXPECT_EQ(info.y, 934);
    const auto state = desktop.AtomList(window, "_NET_WM_STATE");
    EXPECT_TRUE(Has(state, "_NET_WM_STATE_ABOVE"));
    EXPECT_TRUE(Has(state, "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_EQ(desktop.Cardinals(window, "_NET_FRAME_EXTENTS"), (std::vector<long>{0, 0, 0, 0}))
        << "no decorations";
    EXPECT_EQ(desktop.ClientWindows(timer.Pid()).size(), 1u) << "one window, the form";

    std::optional<WindowInfo> icon;
    ASSERT_TRUE(WaitFor([&] { return (icon = desktop.TrayIcon(timer.Pid())).has_value(); }, 5s));
    EXPECT_GE(icon->y, 1040) << "docked in the panel's strip";
}

TEST(Startup, ClockReadsOneSecondAndThenOneMoreEachSecond)
{
    X11Desktop desktop;
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window);
    const int x = window->x;
    const int y = window->y + 24;
    std::string first;
    ASSERT_TRUE(
        WaitFor([&] { return (first = desktop.ReadClock(x, y)) != "(no image)" && first[0] != '?'; }, 2s));
    EXPECT_EQ(first, "00:00:01");

    // Watch for four and a half seconds: each change is one second more, about a second
    // after the one before.
    std::vector<std::pair<std::string, std::chrono::steady_clock::time_point>> changes{{first, {}}};
    const auto end = std::chrono::steady_clock::now() + 4500ms;
    while (std::chrono::steady_clock::now() < end) {
        const std::string shown = desktop.ReadClock(x, y);
        if (shown != changes.back().first)
            changes.emplace_back(shown, std::chrono::steady_clock::now());
        Sleep(20ms);
    }
    ASSERT_GE(changes.size(), 5u);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].first, "00:00:0" + std::to_string(i + 1));
        if (i >= 2) {
            const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(changes[i].second -
                                                                                   changes[i - 1].second);
            EXPECT_NEAR(gap.count(), 1000, 150)
                << "between " << changes[i - 1].first << " and " << changes[i].first;
        }
    }
}

TEST(Startup, AWaylandPlatformInTheEnvironmentStillShowsTheWindowOnX11)
{
    X11Desktop desktop;
    TimerProcess timer({"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-0"});
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    EXPECT_EQ(window->x, 1664);
    EXPECT_EQ(window->y, 934);
}

TEST(Startup, NoDisplayIsOneClearLineAndExitStatusOne)
{
    for (const char* platform : {"QT_QPA_PLATFORM=", "QT_QPA_PLATFORM=wayland"})
        for (const char* display : {"DISPLAY=", "DISPLAY=:189"}) {
            TimerProcess timer({display, platform, "WAYLAND_DISPLAY="});
            const auto status = timer.WaitForExit(5s);
            ASSERT_TRUE(status.has_value()) << display;
            EXPECT_EQ(*status, 1) << display;
            const std::string error = timer.ErrorOutput();
            EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
            EXPECT_NE(error.find("X display"), std::string::npos) << error;
        }
}

} // namespace
