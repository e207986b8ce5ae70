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

// The tray icon's ground is see-through: its corners show the panel behind it, dark here, not
// the white ground of its picture; its middle shows the picture's blue bar.
TEST(Startup, TheTrayIconShowsThePanelThroughItsGround)
{
    X11Desktop desktop;
    TimerProcess timer;
    ASSERT_TRUE(WaitForTimerWindow(desktop, timer)) << timer.ErrorOutput();
    std::optional<WindowInfo> icon;
    ASSERT_TRUE(WaitFor([&] { return (icon = desktop.TrayIcon(timer.Pid())).has_value(); }, 5s));
    const auto light = [](unsigned long c) {
        return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) > 3 * 200;
    };
    const auto blue = [](unsigned long c) { return (c & 0xFF) > 2 * ((c >> 16) & 0xFF) + 40; };
    std::vector<unsigned long> pixels;
    const auto at = [&](int x, int y) { return pixels[std::size_t(y * icon->width + x)]; };
    // Polled until the icon is painted.
    EXPECT_TRUE(WaitFor(
        [&] {
            pixels = desktop.Pixels(icon->x, icon->y, icon->width, icon->height);
            return pixels.size() == std::size_t(icon->width * icon->height) &&
                   blue(at(icon->width / 2, icon->height / 2));
        },
        3s))
        << "the picture's blue bar in the middle";
    ASSERT_EQ(pixels.size(), std::size_t(icon->width * icon->height));
    const int w = icon->width - 1, h = icon->height - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
        EXPECT_FALSE(light(at(x, y))) << "corner " << x << "," << y << " is " << std::hex << at(x, y);
}

// The clock starts at 00:00:01 and moves on one second each second. Judged against the time
// since the program was started and since its window showed, not by the gaps between two reads
// of the screen, which a busy machine (the builds beside the tests) stretches and squeezes.
TEST(Startup, ClockReadsOneSecondAndThenOneMoreEachSecond)
{
    X11Desktop desktop;
    const auto spawned = std::chrono::steady_clock::now();
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window);
    const auto windowShown = std::chrono::steady_clock::now();
    const int x = window->x;
    const int y = window->y + 24;
    const auto seconds = [](const std::string& c) {
        return std::stoi(c.substr(0, 2)) * 3600 + std::stoi(c.substr(3, 2)) * 60 + std::stoi(c.substr(6, 2));
    };
    const auto since = [&](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double>(t - spawned).count();
    };
    std::string shown;
    ASSERT_TRUE(
        WaitFor([&] { return (shown = desktop.ReadClock(x, y)).size() == 8 && shown[0] != '?'; }, 2s));
    const auto firstRead = std::chrono::steady_clock::now();
    // The count starts at 1 when the program starts, after the spawn and before the window
    // shows, and goes on a second at a time: the first read, however late it comes, shows
    // 1 plus the whole seconds since one of those moments (00:00:01 when it comes within a
    // second of both).
    const int first = seconds(shown);
    EXPECT_GE(first, 1 + int(std::chrono::duration<double>(firstRead - windowShown).count()))
        << "the first read, " << shown << ", " << since(firstRead) << " s after the start and "
        << since(windowShown) << " s after the window showed";
    EXPECT_LE(first, 1 + int(since(firstRead)))
        << "the first read, " << shown << ", " << since(firstRead) << " s after the start";

    // Watched for five seconds: each change is one second more, and the count keeps with the
    // time since the start (never ahead of it, never more than a second and a half behind).
    struct Read {
        int value;
        double at;
    };
    std::vector<Read> changes{{seconds(shown), since(firstRead)}};
    const auto end = firstRead + 5s;
    while (std::chrono::steady_clock::now() < end) {
        const std::string now = desktop.ReadClock(x, y);
        const double at = since(std::chrono::steady_clock::now());
        if (now.size() == 8 && now.find('?') == std::string::npos && seconds(now) != changes.back().value)
            changes.push_back({seconds(now), at});
        Sleep(20ms);
    }
    ASSERT_GE(changes.size(), 4u);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Read& r = changes[i];
        if (i > 0) {
            EXPECT_EQ(r.value, changes[i - 1].value + 1) << "read " << r.at << " s after the start";
        }
        EXPECT_LE(r.value, int(r.at) + 1) << "ahead of the time since the start, at " << r.at << " s";
        EXPECT_GE(r.value, r.at - 1.5) << "behind the time since the start, at " << r.at << " s";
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

// A window manager's rule, or a keyboard move, that puts the window elsewhere as soon as it
// shows: the place is the user's, not a nudge to undo.
TEST(Startup, AMoveByTheWindowManagerJustAfterTheStartStays)
{
    X11Desktop desktop;
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    Xdotool({"windowmove", std::to_string(window->id), "1000", "500"});
    const auto moved = [&] {
        const auto w = desktop.Info(window->id);
        return w && w->x == 1000 && w->y == 500;
    };
    ASSERT_TRUE(WaitFor(moved, 3s)) << "the move did not reach the window, or was taken back at once";
    // Watched past the two seconds in which the program takes back a window manager's nudge.
    EXPECT_FALSE(WaitFor([&] { return !moved(); }, 2500ms)) << "the program took the window back";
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
