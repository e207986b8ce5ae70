// The program on desktops other than the default one: several monitors with the primary
// away from the origin, panels on two edges, a panel that comes after the program, and no
// window manager. Each test names the desktop it needs; CMake starts it with that desktop.
#include "E2eSupport.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

extern char** environ;

using namespace std::chrono_literals;

namespace
{

std::string Here(const char* file)
{
    const std::string rc = std::getenv("TIMER_E2E_TINT2RC");
    return rc.substr(0, rc.rfind('/') + 1) + file;
}

// The test's StatusNotifierItem host (e2e_sni_host beside the tests), driven a line at a time.
class SniHost
{
  public:
    SniHost()
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string program = std::string(TIMER_E2E_BIN_DIR) + "/e2e_sni_host";
        char* argv[] = {program.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~SniHost()
    {
        close(to_);
        close(from_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    SniHost(const SniHost&) = delete;
    SniHost& operator=(const SniHost&) = delete;

    // The next line the host prints, or "(nothing)" after a few seconds.
    std::string Line()
    {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{from_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            char c = 0;
            if (read(from_, &c, 1) != 1)
                break;
            if (c == '\n')
                return line;
            line += c;
        }
        return "(nothing)";
    }
    std::string Ask(const std::string& command)
    {
        const std::string line = command + "\n";
        if (write(to_, line.data(), line.size()) != ssize_t(line.size()))
            return "(not sent)";
        return Line();
    }

  private:
    pid_t pid_ = 0;
    int to_ = -1;
    int from_ = -1;
};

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

// The window of an xmessage started beside the test, once it shows; 0 if it does not.
XWindow ShownXmessage(X11Desktop& desktop)
{
    XWindow window = 0;
    WaitFor(
        [&] {
            const std::optional<std::string> found = OutputOf({"xdotool", "search", "--class", "xmessage"});
            window = found && !found->empty() ? std::stoul(*found) : 0;
            return window != 0 && desktop.Info(window) && desktop.Info(window)->viewable;
        },
        5s);
    return window;
}

// Waits for one window to be stacked above another, each by the top-level window that holds it.
bool StaysAbove(X11Desktop& desktop, XWindow upper, XWindow lower)
{
    return WaitFor([&] { return desktop.StackedAbove(desktop.TopLevelOf(upper), desktop.TopLevelOf(lower)); },
                   2s);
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

// The same desktop: the clock dropped in the left monitor's corner, then the panel, whose strut
// spans the root's whole bottom edge, moved from the primary onto the left monitor with its
// strut unchanged (a strut counts from the root's edge, so only the panel's place says which
// monitor loses the strip). The clock leaves the panel's way.
TEST(Desktops, APanelMovedOntoTheClocksMonitorMovesItOutOfTheWay)
{
    X11Desktop desktop;
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    const int x = 1920 + 1920 - 256, y = 1080 - 40 - 106;
    ASSERT_TRUE(WindowAt(desktop, window->id, x, y)) << "bottom-right of the primary";
    const std::optional<std::string> found = OutputOf({"xdotool", "search", "--class", "tint2"});
    ASSERT_TRUE(found && !found->empty()) << "no panel";
    const std::string panel = found->substr(0, found->find('\n'));
    // A strut across the whole root, as a panel that reserves its edge on every monitor it may
    // be put on: only the panel's place says which monitor loses the strip.
    ASSERT_EQ(
        std::system(("xprop -id " + panel +
                     " -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL 0,0,0,40,0,0,0,0,0,0,0,3839")
                        .c_str()),
        0);
    Xdotool({"mousemove", std::to_string(x + 40), std::to_string(y + 60)});
    Sleep(60ms);
    Xdotool({"mousedown", "1"});
    for (int step = 1; step <= 8; ++step) {
        Sleep(50ms);
        Xdotool({"mousemove", std::to_string(x + 40 - 240 * step), std::to_string(y + 60 + 5 * step)});
    }
    Sleep(100ms);
    Xdotool({"mouseup", "1"});
    ASSERT_TRUE(WindowAt(desktop, window->id, 1920 - 256, 1080 - 106))
        << "dropped in the left monitor's corner";

    Xdotool({"windowmove", panel, "0", "1040"});
    EXPECT_TRUE(WindowAt(desktop, window->id, 1920 - 256, 1040 - 106)) << "still under the panel";
}

// The same desktop, the primary monitor at twice the scale: the window in the corner of its
// device pixels, and a drag that moves it by exactly the pointer's way, with no jump at
// the start.
TEST(Desktops, ScaledPrimaryOnTheRight)
{
    X11Desktop desktop;
    TimerProcess timer({"QT_SCREEN_SCALE_FACTORS=RIGHT=2;LEFT=1"});
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    ASSERT_EQ(window->width, 512);
    const int x = 1920 + 1920 - 512, y = 1040 - 212;
    ASSERT_TRUE(WindowAt(desktop, window->id, x, y)) << "bottom-right of the primary, above the panel";
    Xdotool({"mousemove", std::to_string(x + 120), std::to_string(y + 100)});
    Sleep(60ms);
    Xdotool({"mousedown", "1"});
    for (int step = 1; step <= 4; ++step) {
        Sleep(50ms);
        Xdotool({"mousemove", std::to_string(x + 120 - 75 * step), std::to_string(y + 100 - 50 * step)});
    }
    Sleep(100ms);
    Xdotool({"mouseup", "1"});
    EXPECT_TRUE(WindowAt(desktop, window->id, x - 300, y - 200)) << "moved by the drag vector";

    // A StatusNotifierItem host asks for the menu at a point in device pixels: it opens
    // there (moved left as far as it must to fit on the monitor), not at twice the distance.
    SniHost host;
    ASSERT_EQ(host.Line(), "ready");
    std::string items;
    ASSERT_TRUE(
        WaitFor([&] { return (items = host.Ask("items")).rfind("org.kde.StatusNotifierItem-", 0) == 0; }, 5s))
        << items;
    ASSERT_EQ(host.Ask("context 3600 900"), "ok");
    std::vector<WindowInfo> menus;
    ASSERT_TRUE(WaitFor([&] { return (menus = desktop.Menus(timer.Pid())).size() == 1; }, 2s));
    EXPECT_EQ(menus[0].y, 900);
    EXPECT_TRUE(menus[0].x <= 3600 && menus[0].x + menus[0].width >= 3600)
        << "the menu is at x " << menus[0].x;
}

// The same desktop: a window dragged from the primary at twice the scale onto the monitor at
// the single scale takes that monitor's scale, keeps its size in form pixels and is drawn
// pixel-exact there (the clock reads at one device pixel a form pixel); and back again.
TEST(Desktops, AWindowDraggedOntoAMonitorOfAnotherScaleTakesItsScale)
{
    X11Desktop desktop;
    TimerProcess timer({"QT_SCREEN_SCALE_FACTORS=RIGHT=2;LEFT=1"});
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    ASSERT_EQ(window->width, 512);
    const auto drag = [&](int fromX, int fromY, int toX, int toY) {
        Xdotool({"mousemove", std::to_string(fromX), std::to_string(fromY)});
        Sleep(60ms);
        Xdotool({"mousedown", "1"});
        for (int step = 1; step <= 6; ++step) {
            Sleep(50ms);
            Xdotool({"mousemove", std::to_string(fromX + (toX - fromX) * step / 6),
                     std::to_string(fromY + (toY - fromY) * step / 6)});
        }
        Sleep(100ms);
        Xdotool({"mouseup", "1"});
    };
    const auto info = [&] { return desktop.Info(window->id).value_or(WindowInfo{}); };
    const auto clockReads = [&] {
        const WindowInfo w = info();
        const std::string clock = desktop.ReadClock(w.x, w.y + 24);
        return clock.size() == 8 && clock.find('?') == std::string::npos;
    };
    drag(window->x + 120, window->y + 100, 700, 400);
    EXPECT_TRUE(WaitFor([&] { return info().width == 256 && info().height == 106; }, 3s))
        << "256 x 106 on the single-scale monitor, not " << info().width << " x " << info().height;
    EXPECT_LT(info().x + info().width, 1920) << "on the left-hand monitor";
    EXPECT_TRUE(WaitFor(clockReads, 3s)) << "drawn at one device pixel a form pixel";
    const WindowInfo left = info();
    drag(left.x + 60, left.y + 50, 2600, 400);
    EXPECT_TRUE(WaitFor([&] { return info().width == 512 && info().height == 212; }, 3s))
        << "twice the size back on the primary, not " << info().width << " x " << info().height;
}

// The same desktop: a window dropped across the border of the two monitors, its left edge
// where at one scale its centre is on one monitor and at the other scale on the other one,
// takes one scale and keeps it; with the higher scale on either side.
TEST(Desktops, AWindowDroppedAcrossTheBorderOfTwoScalesSettles)
{
    X11Desktop desktop;
    for (const char* scales :
         {"QT_SCREEN_SCALE_FACTORS=LEFT=2;RIGHT=1", "QT_SCREEN_SCALE_FACTORS=RIGHT=2;LEFT=1"}) {
        SCOPED_TRACE(scales);
        TimerProcess timer({scales});
        const auto window = WaitForTimerWindow(desktop, timer);
        ASSERT_TRUE(window) << timer.ErrorOutput();
        const auto info = [&] { return desktop.Info(window->id).value_or(WindowInfo{}); };
        // Put there as a window manager does (its keyboard move, a rule of its own), with its
        // left edge at 1700.
        const int started = info().x;
        Xdotool({"windowmove", std::to_string(window->id), "1700", "500"});
        // Watched for two seconds from when the move has reached it (a busy machine may show
        // the move itself late): it may change its scale once, then stays as it is.
        ASSERT_TRUE(WaitFor([&] { return info().x != started; }, 3s)) << "the move did not reach the window";
        int changes = 0;
        WindowInfo last = info();
        std::string seen = std::to_string(last.width) + "@" + std::to_string(last.x);
        // A window manager may show a new place and size one after the other (the frame moved,
        // then the window in it resized): a change of size at the place of a change of place
        // just before it is the same change.
        bool placeAlone = false;
        for (int sample = 0; sample < 40; ++sample) {
            Sleep(50ms);
            const WindowInfo now = info();
            if (now.width != last.width || now.x != last.x) {
                const bool sameChange = placeAlone && now.x == last.x;
                changes += sameChange ? 0 : 1;
                placeAlone = !sameChange && now.width == last.width;
                seen += ", " + std::to_string(now.width) + "@" + std::to_string(now.x);
            } else {
                placeAlone = false;
            }
            last = now;
        }
        EXPECT_LE(changes, 1) << "the window keeps changing its size or place: " << seen;
        const int centre = last.x + last.width / 2;
        const bool leftIsDouble = std::string(scales).find("LEFT=2") != std::string::npos;
        const int scale = (centre < 1920) == leftIsDouble ? 2 : 1;
        EXPECT_EQ(last.width, 256 * scale) << "the scale of the monitor its centre is on, at x " << last.x;
        EXPECT_EQ(last.height, 106 * scale);
    }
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
    // The program hears of a panel within some 50 ms: the window does not move in 500.
    EXPECT_FALSE(WaitFor(
        [&] {
            const auto info = desktop.Info(window->id);
            return info && (info->x != 1664 - 400 || info->y != 934 - 400);
        },
        500ms))
        << "the window the user moved stays";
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

// No window manager ever, as a bare X session starts: the panel and the program at once. tint2
// waits for a window manager before it maps its panel, and with none maps it some 15 s later:
// the program, found no panel at its start, moves the window above the panel once it comes.
TEST(Desktops, NoWindowManagerEverAndAPanelThatMapsLate)
{
    X11Desktop desktop;
    ASSERT_TRUE(desktop.WorkArea().empty()) << "no window manager has run";
    Background panel({"tint2", "-c", Here("tint2rc")});
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    EXPECT_TRUE(WaitFor(
        [&] {
            const auto info = desktop.Info(window->id);
            return info && info->x == 1920 - 256 && info->y == 1080 - 40 - 106;
        },
        40s))
        << "above the panel once it maps";
}

// A tiling window manager, i3 with its bar and the bar's tray along the bottom: the window
// floats in the corner above the bar at its own size instead of being tiled, stays above a
// window opened later over that corner, counts, has its icon in the bar, and a drag moves it
// and snaps it onto an edge.
TEST(Desktops, TilingWindowManager)
{
    X11Desktop desktop;
    const std::optional<std::string> bars = OutputOf({"xdotool", "search", "--class", "i3bar"});
    ASSERT_TRUE(bars && !bars->empty()) << "i3's bar";
    const auto bar = desktop.Info(std::stoul(*bars));
    ASSERT_TRUE(bar && bar->y > 1000 && bar->y + bar->height == 1080) << "along the bottom";
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    EXPECT_TRUE(WindowAt(desktop, window->id, 1920 - 256, bar->y - 106)) << "in the corner above the bar";
    EXPECT_EQ(desktop.Info(window->id)->width, 256) << "not tiled";
    EXPECT_EQ(desktop.Info(window->id)->height, 106);
    const auto icon = [&] { return desktop.TrayIcon(timer.Pid()); };
    ASSERT_TRUE(WaitFor([&] { return icon().has_value(); }, 5s)) << "the icon docks";
    EXPECT_GE(icon()->y, bar->y) << "in the bar";
    const auto clock = [&] {
        const auto info = desktop.Info(window->id);
        return info ? desktop.ReadClock(info->x, info->y + 24) : std::string();
    };
    const std::string first = clock();
    EXPECT_TRUE(WaitFor([&] { return clock() != first && clock().find('?') == std::string::npos; }, 3s))
        << "counting: " << first << ", then " << clock();

    // A window opened later is tiled over the whole workspace, the corner included.
    Background other({"xmessage", "a window over the clock"});
    const XWindow otherWindow = ShownXmessage(desktop);
    ASSERT_NE(otherWindow, 0u);
    EXPECT_TRUE(StaysAbove(desktop, window->id, otherWindow)) << "the clock stays on top";
    EXPECT_TRUE(WindowAt(desktop, window->id, 1920 - 256, bar->y - 106)) << "and in its place";

    // A drag moves it; one that ends 6 pixels from the right edge snaps onto it. The release
    // comes once the window has followed the pointer, as a hand's does (i3's move lags behind
    // the pointer at times).
    auto drag = [&](int x, int y, int dx, int dy) {
        const WindowInfo start = *desktop.Info(window->id);
        Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
        Xdotool({"mousedown", "1"});
        for (int step = 1; step <= 4; ++step)
            Xdotool({"mousemove", std::to_string(x + dx * step / 4), std::to_string(y + dy * step / 4)});
        WaitWhileStirring(x + dx, y + dy, [&] {
            const auto now = desktop.Info(window->id);
            return now && now->x == start.x + dx && now->y == start.y + dy;
        });
        Xdotool({"mouseup", "1"});
    };
    drag(1920 - 256 + 60, bar->y - 106 + 50, -400, -300);
    ASSERT_TRUE(WindowAt(desktop, window->id, 1920 - 256 - 400, bar->y - 106 - 300)) << "dragged";
    drag(1920 - 256 - 400 + 60, bar->y - 106 - 300 + 50, 400 - 6, 0);
    EXPECT_TRUE(WindowAt(desktop, window->id, 1920 - 256, bar->y - 106 - 300))
        << "snapped onto the right edge";
}

// GNOME on Wayland (run-mutter.sh: mutter alone, or GNOME Shell with its top bar and no tray):
// mutter offers no layer shell, so the program goes through XWayland, where mutter is the X
// window manager.
TEST(Desktops, GnomeThroughXWayland)
{
    X11Desktop desktop;
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    EXPECT_TRUE(WindowAt(desktop, window->id, 1920 - 256, 1080 - 106)) << "in the corner";
    EXPECT_EQ(desktop.Info(window->id)->width, 256);
    EXPECT_EQ(desktop.Info(window->id)->height, 106);
    const std::vector<std::string> state = desktop.AtomList(window->id, "_NET_WM_STATE");
    EXPECT_TRUE(std::ranges::find(state, "_NET_WM_STATE_ABOVE") != state.end()) << "on top";
    EXPECT_TRUE(std::ranges::find(state, "_NET_WM_STATE_SKIP_TASKBAR") != state.end()) << "no taskbar entry";
    const auto clock = [&] { return desktop.ReadClockOf(window->id, 24); };
    const std::string first = clock();
    EXPECT_TRUE(WaitFor([&] { return clock() != first && clock().find('?') == std::string::npos; }, 3s))
        << "counting: " << first << ", then " << clock();

    Background other({"xmessage", "-geometry", "400x200+1600+900", "a window over the clock"});
    const XWindow otherWindow = ShownXmessage(desktop);
    ASSERT_NE(otherWindow, 0u);
    EXPECT_TRUE(StaysAbove(desktop, window->id, otherWindow)) << "the clock stays on top";
    EXPECT_TRUE(WindowAt(desktop, window->id, 1920 - 256, 1080 - 106)) << "and in its place";
}

// mutter's own pointer (run-mutter.sh's session bus; mutter_pointer.cpp), alive as long as this
// object.
class MutterPointer
{
  public:
    MutterPointer() : tool_(popen(TIMER_E2E_MUTTER_POINTER, "w")) {}
    ~MutterPointer()
    {
        if (tool_)
            pclose(tool_);
    }
    MutterPointer(const MutterPointer&) = delete;
    MutterPointer& operator=(const MutterPointer&) = delete;
    void Step(const std::string& line)
    {
        if (!tool_)
            return;
        std::fputs((line + "\n").c_str(), tool_);
        std::fflush(tool_);
    }

  private:
    FILE* tool_ = nullptr;
};

// A drag on GNOME on Wayland (mutter or GNOME Shell through XWayland, its pointer through its
// remote-desktop interface), with each of the three buttons, at the speed of a quick hand (some 1,500 px/s):
// the clock goes the pointer's whole way each time.
TEST(Desktops, GnomeDragsWithEveryButton)
{
    X11Desktop desktop;
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    ASSERT_TRUE(WindowAt(desktop, window->id, 1920 - 256, 1080 - 106));
    MutterPointer pointer;
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", window->id);
    int x = 1920 - 256;
    int y = 1080 - 106;
    for (const char* button : {"left", "right", "middle"}) {
        // XWayland hears of the pointer only as it moves over its windows, and a busy mutter may
        // give it the window a moment late: the hand comes over the clock again until XWayland
        // has it there. GNOME Shell 48 may show its overview over the windows as it starts:
        // Escape, as a user would, when the hand finds no clock.
        const auto over = [&] { return desktop.WindowsUnderPointer().find(id) != std::string::npos; };
        for (int again = 0; again < 10; ++again) {
            pointer.Step("move " + std::to_string(x + 40) + " " + std::to_string(y + 60));
            if (WaitFor(over, 500ms))
                break;
            pointer.Step("escape");
        }
        const WindowInfo clock = desktop.Info(window->id).value_or(WindowInfo{});
        ASSERT_TRUE(WaitFor(over, 2s))
            << "the pointer did not come over the clock (" << id << " at " << clock.x << ", " << clock.y
            << "), " << desktop.WindowsUnderPointer();
        pointer.Step(std::string("down ") + button);
        // A mouse reports 125 times a second: 30 reports of (-10, -7) are a quick hand's way.
        for (int step = 0; step < 30; ++step) {
            pointer.Step("push -10 -7");
            Sleep(8ms);
        }
        pointer.Step(std::string("up ") + button);
        x -= 300;
        y -= 210;
        EXPECT_TRUE(WindowAt(desktop, window->id, x, y)) << "a drag with the " << button << " button";
    }
    EXPECT_TRUE(timer.Running());
}

// A host on the session bus when the program starts (as KDE Plasma or GNOME with the
// AppIndicator extension), beside an XEmbed tray that must then stay empty.
TEST(Desktops, StatusNotifierHostAtStart)
{
    SniHost host;
    ASSERT_EQ(host.Line(), "ready");
    X11Desktop desktop;
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    std::string items;
    ASSERT_TRUE(
        WaitFor([&] { return (items = host.Ask("items")).rfind("org.kde.StatusNotifierItem-", 0) == 0; }, 5s))
        << items;
    EXPECT_EQ(host.Ask("title"), "Таймер");
    EXPECT_EQ(host.Ask("tooltip"), "Таймер");
    EXPECT_EQ(host.Ask("icon"), "16x16 22x22 24x24 32x32 48x48 64x64");
    EXPECT_EQ(host.Ask("menu"), "О программе|-|Выход");
    EXPECT_EQ(desktop.DockedIcons(), 0) << "not in the XEmbed tray as well";

    ASSERT_EQ(host.Ask("activate"), "ok");
    EXPECT_TRUE(WaitFor([&] { return !desktop.Info(window->id)->viewable; }, 2s))
        << "Activate hides the window";
    ASSERT_EQ(host.Ask("activate"), "ok");
    EXPECT_TRUE(WaitFor([&] { return desktop.Info(window->id)->viewable; }, 2s)) << "and shows it again";

    ASSERT_EQ(host.Ask("context 1800 1000"), "ok");
    EXPECT_TRUE(WaitFor([&] { return desktop.OpenMenus(timer.Pid()) == 1; }, 2s))
        << "ContextMenu opens the menu";
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(WaitFor([&] { return desktop.OpenMenus(timer.Pid()) == 0; }, 2s));

    ASSERT_EQ(host.Ask("click 3"), "ok"); // "Выход" in the exported menu
    const auto status = timer.WaitForExit(2s);
    ASSERT_TRUE(status.has_value()) << "still running after Выход from the host's menu";
    EXPECT_EQ(*status, 0);
}

// A watcher that owns its name on the bus but never answers (a desktop busy at login, a hung
// panel): nothing waits for it. The window comes at once, the clock keeps time from the start,
// and the icon reaches the user in the XEmbed tray.
TEST(Desktops, AWatcherThatNeverAnswersHoldsNothingUp)
{
    SniHost host;
    ASSERT_EQ(host.Line(), "ready");
    ASSERT_EQ(host.Ask("hang"), "hanging");
    X11Desktop desktop;
    const auto started = std::chrono::steady_clock::now();
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << "the window appears within 5 s (the watcher's replies take 25 s)";
    EXPECT_TRUE(WaitFor([&] { return desktop.DockedIcons() == 1; }, 5s)) << "the icon in the XEmbed tray";
    // The clock counted every second from the start: it shows 00:00:01 at once and one more
    // each second, so it reads the seconds since the program was started and one, or one
    // less (the program takes a moment to start).
    const WindowInfo w = desktop.Info(window->id).value_or(WindowInfo{});
    const auto before = std::chrono::steady_clock::now();
    const std::string clock = desktop.ReadClock(w.x, w.y + 24);
    const auto after = std::chrono::steady_clock::now();
    const auto seconds = [&](auto t) {
        return int(std::chrono::duration_cast<std::chrono::seconds>(t - started).count());
    };
    const int shown = clock.size() == 8 ? std::atoi(clock.c_str() + 6) : -1;
    EXPECT_TRUE(shown >= seconds(before) && shown <= seconds(after) + 1)
        << clock << " at " << seconds(before) << " s after the start";
}

// The host starts after the program, and goes again: the icon moves from the XEmbed tray to
// the host and back.
TEST(Desktops, StatusNotifierHostAfterTheProgram)
{
    X11Desktop desktop;
    TimerProcess timer;
    ASSERT_TRUE(WaitForTimerWindow(desktop, timer)) << timer.ErrorOutput();
    ASSERT_TRUE(WaitFor([&] { return desktop.DockedIcons() == 1; }, 5s)) << "docked in the XEmbed tray first";
    {
        SniHost host;
        ASSERT_EQ(host.Line(), "ready");
        std::string items;
        EXPECT_TRUE(WaitFor(
            [&] { return (items = host.Ask("items")).rfind("org.kde.StatusNotifierItem-", 0) == 0; }, 5s))
            << items;
        EXPECT_EQ(host.Ask("title"), "Таймер");
        EXPECT_TRUE(WaitFor([&] { return desktop.DockedIcons() == 0; }, 3s)) << "gone from the XEmbed tray";
    }
    EXPECT_TRUE(WaitFor([&] { return desktop.DockedIcons() == 1; }, 5s)) << "back in the XEmbed tray";
    EXPECT_TRUE(timer.Running());
}

} // namespace
