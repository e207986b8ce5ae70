// The built program driven with the pointer and keyboard, as a user drives it.
#include "E2eSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace std::chrono_literals;

namespace
{

std::string Num(int v)
{
    return std::to_string(v);
}

void MoveTo(int x, int y)
{
    Xdotool({"mousemove", Num(x), Num(y)});
}

// A drag made of a press, two moves and a release, with a pause between steps as a hand makes.
void Drag(int x, int y, int dx, int dy, int button)
{
    MoveTo(x, y);
    Sleep(60ms);
    Xdotool({"mousedown", Num(button)});
    Sleep(60ms);
    MoveTo(x + dx / 2, y + dy / 2);
    Sleep(60ms);
    MoveTo(x + dx, y + dy);
    Sleep(100ms);
    Xdotool({"mouseup", Num(button)});
    Sleep(250ms);
}

void Click(int x, int y, int button)
{
    MoveTo(x, y);
    Sleep(60ms);
    Xdotool({"click", Num(button)});
    Sleep(250ms);
}

void Keys(std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        Xdotool({"key", key});
        Sleep(80ms);
    }
    Sleep(250ms);
}

class Desktop : public testing::Test
{
  protected:
    void SetUp() override
    {
        timer_ = std::make_unique<TimerProcess>();
        const auto info = WaitForTimerWindow(desktop_, *timer_);
        ASSERT_TRUE(info) << timer_->ErrorOutput();
        window_ = info->id;
        ASSERT_TRUE(WaitFor([&] { return Tray().has_value(); }, 5s)) << "the icon docks in the tray";
        Sleep(300ms);
    }

    WindowInfo Window() { return desktop_.Info(window_).value_or(WindowInfo{}); }
    bool Shown() { return Window().viewable; }
    std::optional<WindowInfo> Tray() { return desktop_.TrayIcon(timer_->Pid()); }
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
    bool OffTaskbar()
    {
        const auto state = desktop_.AtomList(window_, "_NET_WM_STATE");
        return std::find(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR") != state.end();
    }
    void ClickTray(int button)
    {
        const auto icon = Tray();
        ASSERT_TRUE(icon);
        Click(icon->x + icon->width / 2, icon->y + icon->height / 2, button);
    }
    // Right-clicks the window's clock and picks "О программе".
    void ShowAbout()
    {
        const WindowInfo w = Window();
        Click(w.x + 60, w.y + 50, 3);
        ASSERT_EQ(desktop_.OpenMenus(timer_->Pid()), 1);
        Keys({"Down", "Return"});
        ASSERT_TRUE(AboutShown());
    }
    int ElapsedSeconds()
    {
        const std::string c = Clock();
        return std::stoi(c.substr(0, 2)) * 3600 + std::stoi(c.substr(3, 2)) * 60 + std::stoi(c.substr(6, 2));
    }

    X11Desktop desktop_;
    std::unique_ptr<TimerProcess> timer_;
    XWindow window_ = 0;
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
        for (const int button : {1, 3}) {
            const WindowInfo before = Window();
            const int dx = 210 * sign;
            const int dy = 140 * sign;
            Drag(before.x + part.x, before.y + part.y, dx, dy, button);
            const WindowInfo after = Window();
            EXPECT_EQ(after.x, before.x + dx) << part.name << " button " << button;
            EXPECT_EQ(after.y, before.y + dy) << part.name << " button " << button;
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
    Sleep(250ms);
    EXPECT_TRUE(ClockShown());
    EXPECT_EQ(Window().x, before.x);
    EXPECT_EQ(Window().y, before.y);
}

TEST_F(Desktop, ADragEndingSixPixelsFromTheEdgesSnapsOntoThem)
{
    Drag(1664 + 60, 934 + 50, -500, -400, 1); // away from the corner first
    ASSERT_EQ(Window().x, 1164);
    ASSERT_EQ(Window().y, 534);
    Drag(1164 + 60, 534 + 50, 494, 394, 1); // to 6 px from the right and bottom
    EXPECT_EQ(Window().x, 1920 - 256);
    EXPECT_EQ(Window().y, 1040 - 106);
}

TEST_F(Desktop, MenusAndOkSwitchBetweenTheClockAndAbout)
{
    ShowAbout();
    EXPECT_FALSE(ClockShown());
    Sleep(1200ms); // the clock counts on behind the About panel
    const WindowInfo w = Window();
    Click(w.x + 60, w.y + 40, 3);
    ASSERT_EQ(desktop_.OpenMenus(timer_->Pid()), 1);
    Keys({"Down", "Return"}); // "Назад"
    ASSERT_TRUE(ClockShown());
    EXPECT_GE(ElapsedSeconds(), 3) << Clock();

    ShowAbout();
    Click(w.x + 222, w.y + 87, 1); // "OK"
    EXPECT_TRUE(ClockShown());
}

TEST_F(Desktop, TrayClicksHideAndShowTheWindowInPlaceOffTheTaskbar)
{
    const WindowInfo before = Window();
    ClickTray(1);
    EXPECT_TRUE(WaitFor([&] { return !Shown(); }, 1s));
    ClickTray(1);
    ASSERT_TRUE(WaitFor([&] { return Shown(); }, 1s));
    EXPECT_EQ(Window().x, before.x);
    EXPECT_EQ(Window().y, before.y);
    EXPECT_TRUE(OffTaskbar());

    // A double click toggles once.
    const auto icon = Tray();
    ASSERT_TRUE(icon);
    MoveTo(icon->x + icon->width / 2, icon->y + icon->height / 2);
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    Sleep(700ms);
    EXPECT_FALSE(Shown());
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    ASSERT_TRUE(WaitFor([&] { return Shown(); }, 1s));
    Sleep(500ms);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(OffTaskbar());
    EXPECT_TRUE(ClockShown());
}

TEST_F(Desktop, ATrayClickActsOnTheReleaseOverTheIcon)
{
    const auto icon = Tray();
    ASSERT_TRUE(icon);
    const int x = icon->x + icon->width / 2;
    const int y = icon->y + icon->height / 2;
    // Pressed on the icon, released away from it: no click, no menu.
    for (const char* button : {"1", "3"}) {
        MoveTo(x, y);
        Xdotool({"mousedown", button});
        Sleep(150ms); // a press held: nothing may happen yet
        EXPECT_TRUE(Shown()) << "button " << button << " still down";
        EXPECT_EQ(desktop_.OpenMenus(timer_->Pid()), 0) << "button " << button << " still down";
        MoveTo(x - 300, y - 300);
        Xdotool({"mouseup", button});
        Sleep(150ms);
        EXPECT_TRUE(Shown()) << "button " << button << " released elsewhere";
        EXPECT_EQ(desktop_.OpenMenus(timer_->Pid()), 0) << "button " << button << " released elsewhere";
    }
    // Pressed and released on the icon: the click.
    MoveTo(x, y);
    Xdotool({"mousedown", "1"});
    Sleep(150ms);
    EXPECT_TRUE(Shown()) << "not on the press";
    Xdotool({"mouseup", "1"});
    EXPECT_TRUE(WaitFor([&] { return !Shown(); }, 1s)) << "on the release";
    Xdotool({"mousedown", "3"});
    Sleep(150ms);
    EXPECT_EQ(desktop_.OpenMenus(timer_->Pid()), 0) << "the menu waits for the release";
    Xdotool({"mouseup", "3"});
    EXPECT_TRUE(WaitFor([&] { return desktop_.OpenMenus(timer_->Pid()) == 1; }, 1s));
    Xdotool({"key", "Escape"});
}

TEST_F(Desktop, AboutFromTheTrayMenuWhileHiddenKeepsTheWindowHidden)
{
    ClickTray(1);
    ASSERT_TRUE(WaitFor([&] { return !Shown(); }, 1s));
    ClickTray(3);
    ASSERT_EQ(desktop_.OpenMenus(timer_->Pid()), 1);
    Keys({"Down", "Return"}); // "О программе"
    Sleep(300ms);
    EXPECT_FALSE(Shown());
    ClickTray(1);
    ASSERT_TRUE(WaitFor([&] { return Shown(); }, 1s));
    Sleep(200ms);
    EXPECT_TRUE(AboutShown());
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
    ASSERT_EQ(desktop_.OpenMenus(timer_->Pid()), 1);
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
