// The built program driven with the pointer and keyboard, as a user drives it.
#include "E2eSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{

std::string Num(int v)
{
    return std::to_string(v);
}

// The command that the environment variable `Name` holds (its words), with `More` after them;
// empty when the variable is unset or empty.
std::vector<std::string> CommandFrom(const char* Name, const std::vector<std::string>& More = {})
{
    std::vector<std::string> command;
    const char* value = std::getenv(Name);
    std::istringstream words(value ? value : "");
    for (std::string word; words >> word;)
        command.push_back(word);
    if (!command.empty())
        command.insert(command.end(), More.begin(), More.end());
    return command;
}

void MoveTo(int x, int y)
{
    Xdotool({"mousemove", Num(x), Num(y)});
}

// The pauses below are a hand's pace between the steps of an input, never a wait for a
// result: the tests poll for what they expect, with a deadline.

// A drag made of a press, two moves and a release. `Followed`, where given, tells when the
// window has come under the pointer: the release waits for it (up to 2 s), as a hand waits to
// see the window arrive (a window manager that moves it may lag behind on a busy machine, and
// some end the move where the window is when the button comes up).
void Drag(int x, int y, int dx, int dy, int button, const std::function<bool()>& Followed = {})
{
    MoveTo(x, y);
    Sleep(60ms);
    Xdotool({"mousedown", Num(button)});
    Sleep(60ms);
    MoveTo(x + dx / 2, y + dy / 2);
    Sleep(60ms);
    MoveTo(x + dx, y + dy);
    Sleep(100ms);
    if (Followed)
        WaitWhileStirring(x + dx, y + dy, Followed);
    Xdotool({"mouseup", Num(button)});
}

void Click(int x, int y, int button)
{
    MoveTo(x, y);
    Sleep(60ms);
    Xdotool({"click", Num(button)});
}

void Keys(std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        Xdotool({"key", key});
        Sleep(80ms);
    }
}

class Desktop : public testing::Test
{
  protected:
    void SetUp() override
    {
        StartProgram();
        if (HasFatalFailure())
            return;
        // On a busy machine the Windows program's new icon once stayed undocked for good, at
        // (0, 0) and cut off by the window that held it (Wine had asked tint2 to dock it;
        // tint2 never took it). The program is then started again, once, said in the output
        // and the record.
        if (!WaitFor([&] { return Tray().has_value(); }, 10s) && std::getenv("TIMER_E2E_TRAY_CLASS")) {
            std::fprintf(stderr,
                         "note: the panel did not take Wine's new tray icon in 10 s; started again\n");
            RecordProperty("tray_dock_restarts", 1);
            TearDown();
            StartProgram();
            if (HasFatalFailure())
                return;
        }
        ASSERT_TRUE(WaitFor([&] { return Tray().has_value(); }, 5s)) << "the icon docks in the tray";
        clicksFrom_ = std::chrono::steady_clock::now() + 1500ms;
        ASSERT_TRUE(WaitFor([&] { return ClockShown(); }, 3s)) << "the clock is drawn";
    }
    // The program ends as a user ends it, so that its icon leaves the tray with it. (Killed,
    // the Windows program leaves its icon in Wine's tray for a while, where the next test, on a
    // busy machine, found and clicked it instead of its own.)
    void TearDown() override
    {
        if (!timer_ || !timer_->Running())
            return;
        desktop_.Close(window_);
        EXPECT_TRUE(timer_->WaitForExit(5s).has_value()) << "the program closes with its window";
        EXPECT_TRUE(WaitFor([&] { return !Tray().has_value(); }, 5s)) << "its icon leaves the tray";
    }

    void StartProgram()
    {
        timer_ = std::make_unique<TimerProcess>();
        const auto info = WaitForTimerWindow(desktop_, *timer_);
        ASSERT_TRUE(info) << timer_->ErrorOutput();
        window_ = info->id;
    }
    WindowInfo Window() { return desktop_.Info(window_).value_or(WindowInfo{}); }
    // Waits for the window's top-left to be at (x, y); says where it is otherwise.
    testing::AssertionResult At(int x, int y)
    {
        if (WaitFor([&] { return Window().x == x && Window().y == y; }, 2s))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "at " << Window().x << ", " << Window().y << ", not " << x << ", " << y;
    }
    // Whether the window hides or a menu opens within `limit`: for presses that must do nothing.
    bool Reacts(std::chrono::milliseconds limit)
    {
        return WaitFor([&] { return !Shown() || desktop_.OpenMenus(timer_->Pid()) > 0; }, limit);
    }
    bool MenuOpen()
    {
        return WaitFor([&] { return desktop_.OpenMenus(timer_->Pid()) == 1; }, 2s);
    }
    bool Shown() { return Window().viewable; }
    // The icon, where it shows whole; under Wine, after its reckoning is mended where needed.
    std::optional<WindowInfo> Tray()
    {
        std::optional<WindowInfo> icon = desktop_.TrayIcon(timer_->Pid());
        if (!icon && MendWinesReckoning())
            icon = desktop_.TrayIcon(timer_->Pid());
        return icon;
    }
    std::string Clock()
    {
        const WindowInfo w = Window();
        return desktop_.ReadClock(w.x, w.y + 24);
    }
    bool ClockShown()
    {
        const std::string c = Clock();
        return std::count(c.begin(), c.end(), '?') == 0 && c[2] == ':';
    }
    // The About picture's black ground shows where the clock panel is light.
    bool AboutShown()
    {
        const WindowInfo w = Window();
        return desktop_.Pixel(w.x + 150, w.y + 20) < 0x202020;
    }
    bool HasState(const char* atom)
    {
        const auto state = desktop_.AtomList(window_, "_NET_WM_STATE");
        return std::find(state.begin(), state.end(), atom) != state.end();
    }
    bool OffTaskbar() { return HasState("_NET_WM_STATE_SKIP_TASKBAR"); }
    bool OnTop() { return HasState("_NET_WM_STATE_ABOVE"); }
    // A click of its own: further from the last one than the double-click time (400 ms), as
    // two separate clicks are.
    // The icon, once it takes clicks. An icon that another process hosts (Wine's explorer)
    // loses clicks for a while after it docks, with nothing on the desktop to show when that
    // ends: measured, 1 click in 10 lost at 0.5 s, none in 10 at 1.5 s.
    std::optional<WindowInfo> ReadyTray()
    {
        if (!std::getenv("TIMER_E2E_TRAY_CLASS"))
            return Tray();
        std::this_thread::sleep_until(clicksFrom_);
        // And once the tray has stopped moving it: a busy machine's panel lays its icons out
        // again for seconds after a new one docks, and Wine sends a click to the icon that
        // was where the pointer is by its own last reckoning.
        std::optional<WindowInfo> icon = Tray();
        auto still = std::chrono::steady_clock::now();
        WaitFor(
            [&] {
                const std::optional<WindowInfo> now = Tray();
                const auto same = [](const std::optional<WindowInfo>& a, const std::optional<WindowInfo>& b) {
                    return a && b && a->id == b->id && a->x == b->x && a->y == b->y;
                };
                if (!same(now, icon)) {
                    icon = now;
                    still = std::chrono::steady_clock::now();
                }
                Sleep(100ms);
                return std::chrono::steady_clock::now() - still > 1500ms;
            },
            10s);
        if (MendWinesReckoning())
            icon = Tray();
        return icon;
    }
    // Under Wine with tint2, Wine may reckon the icon somewhere off the screen and drop every
    // click on it; the next change of the icon's picture then moves it there too, out of its
    // holder's sight (see tests/win32/wine_tray_icons.cpp). Its place is the top-left of the
    // panel's window that holds it (tint2 makes that window the icon's size): where Wine
    // reckons otherwise, the reckoning is mended, said in the output and the test's record.
    // TIMER_E2E_WINE_TRAY_ICONS is the helper's command. Answers whether it mended.
    bool MendWinesReckoning()
    {
        const std::vector<std::string> command = CommandFrom("TIMER_E2E_WINE_TRAY_ICONS");
        const std::optional<WindowInfo> holder = desktop_.TrayIconHolder(timer_->Pid());
        if (command.empty() || !holder)
            return false;
        char onScreen[64];
        std::snprintf(onScreen, sizeof onScreen, "%d %d %d %d", holder->x, holder->y, holder->width,
                      holder->height);
        const std::optional<std::string> reckoned = OutputOf(command);
        // No reckoning to read (Wine 10 docks its icons in windows of another kind): nothing
        // to mend.
        if (!reckoned || reckoned->find_first_not_of(" \n") == std::string::npos ||
            reckoned->find(onScreen) != std::string::npos)
            return false;
        ++trayMends_;
        std::fprintf(stderr, "note: Wine reckoned its tray icons at \"%s\", the icon is at \"%s\": mended\n",
                     reckoned->c_str(), onScreen);
        RecordProperty("wine_tray_mends", trayMends_);
        const std::optional<std::string> mended =
            OutputOf(CommandFrom("TIMER_E2E_WINE_TRAY_ICONS", {"mend"}));
        EXPECT_TRUE(mended && mended->find(onScreen) != std::string::npos)
            << "Wine's reckoning of the icon, mended: " << mended.value_or("none");
        return true;
    }
    void ClickTray(int button)
    {
        const auto icon = ReadyTray();
        ASSERT_TRUE(icon);
        Sleep(500ms);
        Click(icon->x + icon->width / 2, icon->y + icon->height / 2, button);
    }
    // The first click on the icon, which must hide the window. Wine's tray, which hosts the
    // Windows program's icon in another process, takes no clicks on a new icon for a while
    // after it docks: about a second on a quiet machine, several with a core kept busy (seen
    // with the program recording every message the tray sent it: none came). There a click
    // that hid nothing in 3 s is given again, up to three times, each said in the output and
    // the test's record. An icon that never takes clicks still fails.
    testing::AssertionResult FirstClickHides()
    {
        ClickTray(1);
        for (int again = 0; again < 3 && std::getenv("TIMER_E2E_TRAY_CLASS"); ++again) {
            if (WaitFor([&] { return !Shown(); }, 3s))
                break;
            ++trayRetries_;
            std::fprintf(stderr, "note: Wine's tray took no click on the new icon in 3 s; clicked again\n");
            RecordProperty("tray_click_retries", trayRetries_);
            ClickTray(1);
        }
        if (WaitFor([&] { return !Shown(); }, 3s))
            return testing::AssertionSuccess();
        const std::optional<WindowInfo> icon = Tray();
        char where[64] = "none";
        if (icon)
            std::snprintf(where, sizeof where, "%dx%d+%d+%d", icon->width, icon->height, icon->x, icon->y);
        return testing::AssertionFailure()
               << "a click on the icon did not hide the window; the icon: " << where
               << "; under the pointer: " << desktop_.WindowsUnderPointer();
    }
    // Right-clicks the window's clock and picks "О программе".
    void ShowAbout()
    {
        const WindowInfo w = Window();
        Click(w.x + 60, w.y + 50, 3);
        ASSERT_TRUE(MenuOpen());
        Keys({"Down", "Return"});
        ASSERT_TRUE(WaitFor([&] { return AboutShown(); }, 2s));
    }
    int ElapsedSeconds()
    {
        const std::string c = Clock();
        return std::stoi(c.substr(0, 2)) * 3600 + std::stoi(c.substr(3, 2)) * 60 + std::stoi(c.substr(6, 2));
    }

    X11Desktop desktop_;
    std::unique_ptr<TimerProcess> timer_;
    // When a hosted icon takes clicks (see ReadyTray).
    std::chrono::steady_clock::time_point clicksFrom_;
    XWindow window_ = 0;
    int trayRetries_ = 0;
    int trayMends_ = 0;
};

TEST_F(Desktop, DragsFromEveryPartMoveTheWindowByTheDragVector)
{
    struct Part {
        const char* name;
        int x, y; // from the window's top-left
        bool about;
    };
    const Part parts[] = {{"digits", 60, 50, false},
                          {"caption bar", 128, 10, false},
                          {"About picture", 60, 40, true},
                          {"credit line", 30, 88, true}};
    int sign = -1;
    for (const Part& part : parts) {
        if (part.about && !AboutShown())
            ShowAbout();
        for (const int button : {1, 2, 3}) {
            const WindowInfo before = Window();
            const int dx = 210 * sign;
            const int dy = 140 * sign;
            Drag(before.x + part.x, before.y + part.y, dx, dy, button);
            EXPECT_TRUE(At(before.x + dx, before.y + dy)) << part.name << " button " << button;
            EXPECT_EQ(desktop_.OpenMenus(timer_->Pid()), 0) << "a drag opens no menu";
            sign = -sign;
        }
    }
}

TEST_F(Desktop, PressingOkGoesBackToTheClockWithoutMoving)
{
    ShowAbout();
    const WindowInfo before = Window();
    MoveTo(before.x + 222, before.y + 87);
    Sleep(60ms);
    Xdotool({"mousedown", "1"});
    Sleep(100ms);
    Xdotool({"mouseup", "1"});
    EXPECT_TRUE(WaitFor([&] { return ClockShown(); }, 2s));
    EXPECT_EQ(Window().x, before.x);
    EXPECT_EQ(Window().y, before.y);
}

TEST_F(Desktop, RightClickOnOkOpensTheAboutMenuWithoutPressingIt)
{
    ShowAbout();
    const WindowInfo before = Window();
    Click(before.x + 222, before.y + 87, 3);
    ASSERT_TRUE(MenuOpen());
    EXPECT_TRUE(AboutShown()) << "OK was not pressed";
    EXPECT_EQ(Window().x, before.x);
    Keys({"Escape"});
}

// Ends a drag `gap` pixels from each edge of the work area in turn: closer than 10 pixels
// snaps onto the edge, 10 or more does not.
TEST_F(Desktop, DragsSnapOntoWorkAreaEdgesCloserThanTenPixels)
{
    const std::vector<long> area = desktop_.WorkArea();
    ASSERT_GE(area.size(), 4u);
    const int left = int(area[0]), top = int(area[1]);
    const int right = left + int(area[2]), bottom = top + int(area[3]);
    struct Edge {
        const char* name;
        int x, y;         // where the drag leaves the window's top-left
        int snapX, snapY; // where a snap puts it
    };
    for (const int gap : {6, 9, 10, 11}) {
        const Edge edges[] = {
            {"right", right - 256 - gap, 500, right - 256, 500},
            {"bottom", 700, bottom - 106 - gap, 700, bottom - 106},
            {"left", left + gap, 400, left, 400},
            {"top", 600, top + gap, 600, top},
        };
        for (const Edge& edge : edges) {
            Drag(Window().x + 60, Window().y + 50, 800 - Window().x, 450 - Window().y, 1,
                 [&] { return Window().x == 800 && Window().y == 450; }); // off every edge
            ASSERT_TRUE(At(800, 450));
            Drag(800 + 60, 450 + 50, edge.x - 800, edge.y - 450, 1,
                 [&] { return Window().x == edge.x && Window().y == edge.y; });
            const bool snaps = gap < 10;
            EXPECT_TRUE(At(snaps ? edge.snapX : edge.x, snaps ? edge.snapY : edge.y))
                << edge.name << " edge, " << gap << " px";
        }
    }
}

TEST_F(Desktop, MenusAndOkSwitchBetweenTheClockAndAbout)
{
    const int start = ElapsedSeconds();
    ShowAbout();
    EXPECT_FALSE(ClockShown());
    Sleep(1200ms); // the clock counts on behind the About panel
    const WindowInfo w = Window();
    Click(w.x + 60, w.y + 40, 3);
    ASSERT_TRUE(MenuOpen());
    Keys({"Down", "Return"}); // "Назад"
    ASSERT_TRUE(WaitFor([&] { return ClockShown(); }, 2s));
    EXPECT_GE(ElapsedSeconds(), start + 1) << Clock();

    ShowAbout();
    Click(w.x + 222, w.y + 87, 1); // "OK"
    EXPECT_TRUE(WaitFor([&] { return ClockShown(); }, 2s));
}

TEST_F(Desktop, TrayClicksHideAndShowTheWindowInPlaceOffTheTaskbar)
{
    const WindowInfo before = Window();
    EXPECT_TRUE(FirstClickHides());
    ClickTray(1);
    ASSERT_TRUE(WaitFor([&] { return Shown(); }, 3s));
    EXPECT_EQ(Window().x, before.x);
    EXPECT_EQ(Window().y, before.y);
    EXPECT_TRUE(OffTaskbar());
    EXPECT_TRUE(OnTop());

    // A double click toggles once: hidden after the first, and not shown again by the second.
    const auto icon = Tray();
    ASSERT_TRUE(icon);
    MoveTo(icon->x + icon->width / 2, icon->y + icon->height / 2);
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    EXPECT_TRUE(WaitFor([&] { return !Shown(); }, 3s));
    EXPECT_FALSE(WaitFor([&] { return Shown(); }, 700ms))
        << "the second click of a double click toggled again";
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    ASSERT_TRUE(WaitFor([&] { return Shown(); }, 3s));
    EXPECT_FALSE(WaitFor([&] { return !Shown(); }, 500ms))
        << "the second click of a double click toggled again";
    EXPECT_TRUE(OffTaskbar());
    EXPECT_TRUE(OnTop());
    EXPECT_TRUE(ClockShown());
}

TEST_F(Desktop, ATrayClickActsOnTheReleaseOverTheIcon)
{
    const auto icon = ReadyTray();
    ASSERT_TRUE(icon);
    const int x = icon->x + icon->width / 2;
    const int y = icon->y + icon->height / 2;
    // Pressed on the icon, released away from it: no click, no menu.
    for (const char* button : {"1", "3"}) {
        MoveTo(x, y);
        Xdotool({"mousedown", button});
        EXPECT_FALSE(Reacts(150ms)) << "button " << button << " still down";
        MoveTo(x - 300, y - 300);
        Xdotool({"mouseup", button});
        EXPECT_FALSE(Reacts(300ms)) << "button " << button << " released elsewhere";
    }
    // Pressed and released on the icon: the click.
    MoveTo(x, y);
    Xdotool({"mousedown", "1"});
    EXPECT_FALSE(Reacts(150ms)) << "not on the press";
    Xdotool({"mouseup", "1"});
    EXPECT_TRUE(WaitFor([&] { return !Shown(); }, 3s))
        << "on the release; under the pointer: " << desktop_.WindowsUnderPointer();
    Xdotool({"mousedown", "3"});
    EXPECT_FALSE(WaitFor([&] { return desktop_.OpenMenus(timer_->Pid()) > 0; }, 150ms))
        << "the menu waits for the release";
    Xdotool({"mouseup", "3"});
    EXPECT_TRUE(WaitFor([&] { return desktop_.OpenMenus(timer_->Pid()) == 1; }, 3s));
    Xdotool({"key", "Escape"});
}

// The taskbar announces itself (TaskbarCreated, as Explorer does when it starts again, and
// Windows when the screen's scale changes): the icon is there afterwards and takes clicks.
// Under Wine the taskbar did not restart and still has the icon, which the program brings up
// to date in place. For the Windows program: TIMER_E2E_TASKBAR_CREATED is the command that
// sends the message.
TEST_F(Desktop, TheIconStaysAndTakesClicksWhenTheTaskbarAnnouncesItself)
{
    const std::vector<std::string> announce = CommandFrom("TIMER_E2E_TASKBAR_CREATED");
    if (announce.empty())
        GTEST_SKIP() << "for the Windows program, with TIMER_E2E_TASKBAR_CREATED";
    ASSERT_TRUE(Tray());
    ASSERT_TRUE(RunToEnd(announce));
    EXPECT_FALSE(WaitFor([&] { return !Tray().has_value(); }, 1s)) << "the icon stays";
    EXPECT_TRUE(FirstClickHides());
    ClickTray(1);
    EXPECT_TRUE(WaitFor([&] { return Shown(); }, 3s));
}

// The icon worked from the keyboard (Win+B, the arrows, then Enter or space, Shift+F10 or
// the menu key): the shell's messages toggle the window and open the menu where the shell
// says the icon is. For the Windows program: TIMER_E2E_TRAY_KEYS is the command that sends
// them, as Wine's tray takes no keys.
TEST_F(Desktop, TheIconWorkedFromTheKeyboardTogglesAndOpensTheMenuAtTheIcon)
{
    if (CommandFrom("TIMER_E2E_TRAY_KEYS").empty())
        GTEST_SKIP() << "for the Windows program, with TIMER_E2E_TRAY_KEYS";
    const auto send = [](const std::vector<std::string>& what) {
        return RunToEnd(CommandFrom("TIMER_E2E_TRAY_KEYS", what));
    };
    ASSERT_TRUE(send({"enter"}));
    EXPECT_TRUE(WaitFor([&] { return !Shown(); }, 3s)) << "Enter on the icon hides the window";
    EXPECT_FALSE(WaitFor([&] { return Shown(); }, 1s)) << "one Enter, one toggle: the window stays hidden";
    ASSERT_TRUE(send({"space"}));
    EXPECT_TRUE(WaitFor([&] { return Shown(); }, 3s)) << "space shows it again";
    ASSERT_TRUE(send({"menu", "300", "200"}));
    ASSERT_TRUE(MenuOpen()) << "the menu key opens the menu";
    const auto menus = desktop_.Menus(timer_->Pid());
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_LE(std::abs(menus[0].x - 300), 2) << "at the point the shell gave";
    EXPECT_LE(std::abs(menus[0].y - 200), 2);
    Xdotool({"key", "Escape"});
    EXPECT_TRUE(WaitFor([&] { return desktop_.OpenMenus(timer_->Pid()) == 0; }, 2s));
    EXPECT_TRUE(Shown()) << "the menu closed with nothing chosen changes nothing";
}

// The window read as a screen reader reads it (MSAA under Windows): named "Таймер", the clock
// with the time it shows as its value, told as it changes once a second to a reader that
// listens; the About panel's text and its "OK" button, which the reader can press. For the
// Windows program: TIMER_E2E_READ_ACCESSIBLE is the reader.
TEST_F(Desktop, AScreenReaderReadsTheTimeAndPressesOk)
{
    if (CommandFrom("TIMER_E2E_READ_ACCESSIBLE").empty())
        GTEST_SKIP() << "for the Windows program, with TIMER_E2E_READ_ACCESSIBLE";
    const auto read = [](const std::vector<std::string>& what) {
        std::string output =
            OutputOf(CommandFrom("TIMER_E2E_READ_ACCESSIBLE", what)).value_or("(the reader failed)");
        std::erase(output, '\r'); // a Windows program's lines end in CR LF
        return output;
    };
    const std::string clock = Clock();
    std::string seen = read({"listen", "3"});
    EXPECT_EQ(seen.rfind("window \"Таймер\" client\n", 0), 0u) << seen;
    const std::size_t at = seen.find("text \"" + clock.substr(0, 6));
    ASSERT_NE(at, std::string::npos) << "the clock, as it reads on the screen (" << clock << "):\n" << seen;
    EXPECT_NE(seen.find(" value \"", at), std::string::npos) << seen;
    int changes = -1;
    if (const std::size_t c = seen.find("value changes "); c != std::string::npos)
        changes = std::atoi(seen.c_str() + c + 14);
    EXPECT_TRUE(changes >= 2 && changes <= 4) << "about one a second for 3 s, not " << changes;
    EXPECT_NE(seen.find("button \"OK\" action \"Press\" invisible"), std::string::npos) << seen;

    ShowAbout();
    seen = read({});
    EXPECT_NE(seen.find("button \"OK\" action \"Press\" shown"), std::string::npos) << seen;
    seen = read({"press", "OK"});
    EXPECT_NE(seen.find("pressed: yes"), std::string::npos) << seen;
    EXPECT_TRUE(WaitFor([&] { return ClockShown(); }, 2s))
        << "OK pressed by the reader goes back to the clock";
}

TEST_F(Desktop, AboutFromTheTrayMenuWhileHiddenKeepsTheWindowHidden)
{
    ASSERT_TRUE(FirstClickHides());
    ClickTray(3);
    ASSERT_TRUE(MenuOpen());
    Keys({"Down", "Return"}); // "О программе"
    ASSERT_TRUE(WaitFor([&] { return desktop_.OpenMenus(timer_->Pid()) == 0; }, 2s));
    EXPECT_FALSE(WaitFor([&] { return Shown(); }, 300ms)) << "the window stays hidden";
    ClickTray(1);
    ASSERT_TRUE(WaitFor([&] { return Shown(); }, 3s));
    EXPECT_TRUE(WaitFor([&] { return AboutShown(); }, 2s));
}

} // namespace

// "Выход" is the last item of each menu: Up from no selection picks it.
class ExitFrom : public Desktop, public testing::WithParamInterface<std::string>
{
  protected:
    void OpenMenu()
    {
        const WindowInfo w = Window();
        if (GetParam() == "clock menu") {
            Click(w.x + 60, w.y + 50, 3);
        } else if (GetParam() == "About menu") {
            ShowAbout();
            Click(w.x + 60, w.y + 40, 3);
        } else {
            ClickTray(3);
        }
    }
};

TEST_P(ExitFrom, ExitEndsTheProgramAtOnceAndTheIconLeavesTheTray)
{
    ASSERT_EQ(desktop_.DockedIcons(), 1);
    OpenMenu();
    ASSERT_TRUE(MenuOpen());
    Xdotool({"key", "Up"});
    Sleep(100ms);
    Xdotool({"key", "Return"});
    const auto status = timer_->WaitForExit(1s);
    ASSERT_TRUE(status.has_value()) << "still running a second after Выход";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(WaitFor([&] { return desktop_.DockedIcons() == 0; }, 1s));
}

INSTANTIATE_TEST_SUITE_P(Menus, ExitFrom, testing::Values("clock menu", "About menu", "tray menu"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });
