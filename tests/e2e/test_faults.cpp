// The program when its desktop misbehaves: no window manager, a tray that comes late or
// restarts, an X server that goes away, and a long run of random pointer actions.
//
// Each test changes the desktop it runs on, so each needs a desktop of its own, as CTest gives.
#include "E2eSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

// POSIX leaves it to the program to declare this; the panel is spawned with it, so it inherits the
// test's whole environment.
extern char** environ;

using namespace std::chrono_literals;

namespace
{

// Gives 0 when the variable is unset or does not start with a number, which Stop takes as nothing
// to stop.
pid_t EnvPid(const char* name)
{
    const char* value = std::getenv(name);
    return value ? static_cast<pid_t>(std::atoi(value)) : 0;
}

void Stop(pid_t pid)
{
    // To kill(), 0 or a negative number means a whole process group, and 0 would be the test's
    // own.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    // The process was not spawned here, so it is polled for, not waited on as a child: signal 0
    // delivers nothing and only asks whether the pid exists. After 200 rounds of 10 ms, about two
    // seconds, Stop returns even if it is still there.
    for (int i = 0; i < 200 && kill(pid, 0) == 0; ++i)
        Sleep(10ms);
}

// A panel started by the test, stopped with it.
class Panel
{
  public:
    Panel()
    {
        // argv wants writable char pointers, hence the local strings; they need to live only until
        // the spawn returns. TIMER_E2E_TINT2RC must be set, as a string cannot be built from null.
        std::string program = "tint2";
        std::string flag = "-c";
        std::string rc = std::getenv("TIMER_E2E_TINT2RC");
        char* argv[] = {program.data(), flag.data(), rc.data(), nullptr};
        posix_spawnp(&pid_, "tint2", nullptr, nullptr, argv, environ);
    }
    ~Panel()
    {
        kill(pid_, SIGTERM);
        // Reaps the child and blocks until it has ended, so the panel does not outlast its test.
        waitpid(pid_, nullptr, 0);
    }
    // A copy would signal and wait for the same process a second time.
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

  private:
    pid_t pid_ = 0;
};

std::string Num(int v)
{
    return std::to_string(v);
}

TEST(Faults, WithNoWindowManagerTheWindowStartsInPlaceAndDragsByItself)
{
    // Before the program starts, so that it never meets a window manager.
    Stop(EnvPid("TIMER_E2E_WM_PID"));
    X11Desktop desktop;
    TimerProcess timer;
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    // The screen is 1920 x 1080, the window 256 x 106 and the panel 40 high, so the corner is at
    // 1664, 934.
    EXPECT_EQ(window->x, 1920 - 256);
    EXPECT_EQ(window->y, 1080 - 40 - 106) << "above the panel, by its strut";

    Xdotool({"mousemove", Num(window->x + 60), Num(window->y + 50)});
    Sleep(60ms);
    Xdotool({"mousedown", "1"});
    // Four steps of 75 left and 50 up, 300 and 200 in all: a window that keeps its place under the
    // pointer goes from 1664, 934 to 1364, 734.
    for (int step = 1; step <= 4; ++step) {
        Sleep(50ms);
        Xdotool({"mousemove", Num(window->x + 60 - 75 * step), Num(window->y + 50 - 50 * step)});
    }
    Sleep(100ms);
    Xdotool({"mouseup", "1"});
    // Kept outside the wait so that a failure can print the last position read.
    std::optional<WindowInfo> moved;
    EXPECT_TRUE(WaitFor(
        [&] {
            moved = desktop.Info(window->id);
            return moved && moved->x == window->x - 300 && moved->y == window->y - 200;
        },
        2s))
        << "at " << (moved ? moved->x : -1) << ", " << (moved ? moved->y : -1);
}

TEST(Faults, TheIconDocksWhenTheTrayComesAfterTheProgram)
{
    Stop(EnvPid("TIMER_E2E_TINT2_PID"));
    X11Desktop desktop;
    TimerProcess timer;
    ASSERT_TRUE(WaitForTimerWindow(desktop, timer)) << timer.ErrorOutput();
    // An absence cannot be waited for, so the program gets a second in which a wrong icon could
    // show.
    Sleep(1s);
    EXPECT_FALSE(desktop.TrayIcon(timer.Pid())) << "no tray yet";
    EXPECT_TRUE(timer.Running());
    Panel panel;
    EXPECT_TRUE(WaitFor([&] { return desktop.TrayIcon(timer.Pid()).has_value(); }, 5s));
}

TEST(Faults, TheIconDocksAgainWhenTheTrayRestarts)
{
    X11Desktop desktop;
    TimerProcess timer;
    ASSERT_TRUE(WaitForTimerWindow(desktop, timer)) << timer.ErrorOutput();
    ASSERT_TRUE(WaitFor([&] { return desktop.TrayIcon(timer.Pid()).has_value(); }, 5s));
    Stop(EnvPid("TIMER_E2E_TINT2_PID"));
    // The old icon must be gone first, or the last wait could be met by it and not by a new one.
    ASSERT_TRUE(WaitFor([&] { return !desktop.TrayIcon(timer.Pid()).has_value(); }, 3s));
    Panel panel;
    EXPECT_TRUE(WaitFor([&] { return desktop.TrayIcon(timer.Pid()).has_value(); }, 5s));
    EXPECT_TRUE(timer.Running());
}

TEST(Faults, WhenTheXServerGoesAwayTheProgramEndsCleanly)
{
    // Declared outside the block, so that the program outlives the test's own connection to the
    // server.
    TimerProcess timer;
    {
        X11Desktop desktop; // closed before the server goes
        ASSERT_TRUE(WaitForTimerWindow(desktop, timer)) << timer.ErrorOutput();
    }
    kill(EnvPid("TIMER_E2E_XVFB_PID"), SIGTERM);
    const auto status = timer.WaitForExit(1s);
    ASSERT_TRUE(status.has_value()) << "still running a second after the X server went";
    // A negative status is the signal's number negated, -11 for signal 11; any ordinary exit code
    // passes.
    EXPECT_GE(*status, 0) << "ended by signal " << -*status;
}

// Two minutes (TIMER_SOAK_SECONDS) of clicks, right clicks, drags, tray clicks and menus
// closed with Escape, from a fixed seed.
TEST(Faults, RandomPointerActionsLeaveItRunningCountingAndSmall)
{
    const char* soak = std::getenv("TIMER_SOAK_SECONDS");
    const int seconds = soak ? std::atoi(soak) : 120;
    X11Desktop desktop;
    TimerProcess timer;
    ASSERT_TRUE(WaitForTimerWindow(desktop, timer)) << timer.ErrorOutput();
    ASSERT_TRUE(WaitFor([&] { return desktop.TrayIcon(timer.Pid()).has_value(); }, 5s));
    const XWindow id = desktop.ClientWindows(timer.Pid()).front();

    std::mt19937 random(20111215);
    // Both ends are included. How many numbers a round draws depends on what is on screen, so the
    // same seed can still give different actions when timing differs.
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    int lastSeen = 0;
    // 0 means not measured yet.
    long residentAfterWarmUp = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    int actions = 0;
    while (std::chrono::steady_clock::now() < end) {
        ASSERT_TRUE(timer.Running()) << "after " << actions << " actions";
        const auto window = desktop.Info(id);
        const bool shown = window && window->viewable;
        const auto icon = desktop.TrayIcon(timer.Pid());
        // With the window shown, 0-1 click, 2-3 right-click, 4-5 drag and 6-9 go to the tray icon.
        // With it hidden, every kind goes to the icon, where 0-7 are a single click.
        const int kind = pick(0, 9);
        if (shown && kind <= 5) {
            const int x = window->x + pick(2, 253);
            const int y = window->y + pick(2, 103);
            Xdotool({"mousemove", Num(x), Num(y)});
            if (kind <= 1) {
                Xdotool({"click", "1"});
            } else if (kind <= 3) {
                Xdotool({"click", "3"});
                Sleep(100ms);
                if (pick(0, 2) == 0)
                    Xdotool({"key", "Down", "Return"}); // the first item: About, or back
                else
                    Xdotool({"key", "Escape"});
            } else {
                const int dx = pick(-200, 200);
                const int dy = pick(-200, 200);
                // Keeps the drag's end away from the screen's edges: from x 1700 with dx 200, the
                // target is 1790, not 1900.
                const int tx = std::clamp(x + dx, 130, 1790);
                const int ty = std::clamp(y + dy, 60, 980);
                Xdotool({"mousedown", pick(0, 1) ? "1" : "3"});
                Sleep(50ms);
                Xdotool({"mousemove", Num((x + tx) / 2), Num((y + ty) / 2)});
                Sleep(50ms);
                Xdotool({"mousemove", Num(tx), Num(ty)});
                Sleep(50ms);
                // Which button was pressed is not remembered, so both are released.
                Xdotool({"mouseup", "1"});
                Xdotool({"mouseup", "3"});
                // Released, the window stays where the drag left it (snapped, maybe, once it
                // has settled): the pointer moves on without it.
                const auto place = [&] {
                    const auto w = desktop.Info(id);
                    // A window without info still gives a comparable place.
                    return w ? std::pair{w->x, w->y} : std::pair{-1, -1};
                };
                auto settled = place();
                // Settled means two equal readings about 60 ms apart; after two seconds the last
                // reading is used as it is.
                WaitFor(
                    [&] {
                        Sleep(60ms);
                        const auto now = place();
                        const bool same = now == settled;
                        settled = now;
                        return same;
                    },
                    2s);
                Xdotool({"mousemove", Num(tx + 37), Num(ty + 23)});
                // Passes by timing out: the place must stay the same for the whole 300 ms.
                EXPECT_FALSE(WaitFor([&] { return place() != settled; }, 300ms))
                    << "the window follows the pointer after the release, action " << actions;
            }
        } else if (icon) {
            Xdotool({"mousemove", Num(icon->x + icon->width / 2), Num(icon->y + icon->height / 2)});
            if (kind == 9) {
                Xdotool({"click", "3"});
                Sleep(100ms);
                Xdotool({"key", "Escape"});
            } else if (kind == 8) {
                Xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
            } else {
                Xdotool({"click", "1"});
            }
        }
        ++actions;
        Sleep(std::chrono::milliseconds(pick(80, 250)));

        // The count never goes backwards, whenever the clock can be read.
        const auto now = desktop.Info(id);
        if (now && now->viewable) {
            const std::string shownTime = desktop.ReadClock(now->x, now->y + 24);
            // A '?' stands for a digit that could not be read; such readings are skipped, not
            // counted as a step back.
            if (shownTime.find('?') == std::string::npos && shownTime[2] == ':') {
                // "01:02:05" gives 3600 + 120 + 5 = 3725 seconds.
                const int value = std::stoi(shownTime.substr(0, 2)) * 3600 +
                                  std::stoi(shownTime.substr(3, 2)) * 60 + std::stoi(shownTime.substr(6, 2));
                EXPECT_GE(value, lastSeen) << "after " << actions << " actions";
                lastSeen = value;
            }
        }
        // Taken once, after a sixth of the run (20 s of 120), so that what the program allocates
        // at first does not count as growth.
        if (residentAfterWarmUp == 0 &&
            std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds / 6))
            residentAfterWarmUp = timer.ResidentKb();
    }
    // The last action may have left a menu open.
    Xdotool({"key", "Escape"});
    EXPECT_TRUE(WaitFor([&] { return desktop.OpenMenus(timer.Pid()) == 0; }, 2s));
    ASSERT_TRUE(timer.Running());
    // Without one successful reading, the comparisons in the loop would have checked nothing.
    EXPECT_GT(lastSeen, 0) << "the clock was read during the run";
    const long growth = timer.ResidentKb() - residentAfterWarmUp;
    EXPECT_LE(growth, 1024) << "resident memory grew by " << growth << " KiB over " << actions << " actions";
    RecordProperty("actions", actions);
    RecordProperty("resident_growth_kb", int(growth));
}

} // namespace
