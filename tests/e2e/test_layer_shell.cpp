// The program as a native Wayland window on a compositor that offers the layer shell (sway,
// headless, with swaybar along the bottom; run-sway.sh): where it shows, how it drags and
// snaps, its menu, and its pixels at the output's scale. Positions are read from the output's
// pixels: a layer surface has no place a client can ask for.
#include "TimerProcess.h"
#include "Waiting.h"
#include "WaylandDesktop.h"
#include "X11Desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace
{
int OutputScale()
{
    const char* scale = std::getenv("TIMER_E2E_SWAY_SCALE");
    return scale ? std::max(1, std::atoi(scale)) : 1;
}

// What is drawn on the desktop apart from its ground and bars; nothing where it is bare.
std::optional<Box> Drawn()
{
    const std::optional<Shot> shot = TakeShot();
    return shot ? shot->Drawn() : std::nullopt;
}

// The clock once it shows whole (256 x 106 at the scale) and alone, with the picture it was
// seen in; nothing if it does not within the limit.
struct Shown {
    Shot shot;
    Box clock;
};
std::optional<Shown> WholeClock(int scale = 1, std::chrono::milliseconds limit = 15s)
{
    std::optional<Shown> shown;
    WaitFor(
        [&] {
            std::optional<Shot> shot = TakeShot();
            const std::optional<Box> clock = shot ? shot->Drawn() : std::nullopt;
            if (!clock || clock->Width() != 256 * scale || clock->Height() != 106 * scale)
                return false;
            shown = Shown{std::move(*shot), *clock};
            return true;
        },
        limit);
    return shown;
}

// A picture of the output once it has stopped changing: the later of two, taken at least
// `apart` from each other, that are alike (and that `wanted` takes, where given); none if the
// output never stops changing within `limit`.
std::optional<Shot> StillShot(std::chrono::milliseconds apart, std::chrono::milliseconds limit,
                              const std::function<bool(const Shot&)>& wanted = {})
{
    std::optional<Shot> last;
    auto lastAt = std::chrono::steady_clock::now() - apart;
    const bool still = WaitFor(
        [&] {
            if (std::chrono::steady_clock::now() - lastAt < apart)
                return false;
            lastAt = std::chrono::steady_clock::now();
            std::optional<Shot> now = TakeShot();
            const bool alike = last && now && last->rgb == now->rgb && (!wanted || wanted(*now));
            last = std::move(now);
            return alike;
        },
        limit);
    return still ? last : std::nullopt;
}

// A picture of the output once the cursor has hidden: run-sway.sh draws it into the output's
// picture until the pointer has been still for 100 ms.
std::optional<Shot> ShotWithTheCursorHidden()
{
    return StillShot(150ms, 5s);
}

// A flick: the pointer jumps 400 x 300 and the button comes up at once, before the window has
// followed, so the compositor's last word on the pointer's place in the window was counted from
// where the window was. The window then moves on under the still pointer, which no new motion
// tells; a press there, with no motion first, takes the window all the same and drags it on.
// The clock's box is read in device pixels, the pointer works in logical ones.
void FlickThenDragFromWhereItLanded(WaylandPointer& pointer, const Box& start, int scale)
{
    const int fromX = start.left / scale + 40;
    const int fromY = start.top / scale + 60;
    const auto shifted = [&](const Box& box, int dx, int dy) {
        return Box{box.left + dx * scale, box.top + dy * scale, box.right + dx * scale,
                   box.bottom + dy * scale};
    };
    const auto clock = [&] {
        const std::optional<Shown> shown = WholeClock(scale, 1s);
        return shown ? std::optional<Box>(shown->clock) : std::nullopt;
    };
    pointer.Move(fromX, fromY);
    pointer.Down();
    pointer.Move(fromX - 400, fromY - 300);
    pointer.Up();
    const Box flicked = shifted(start, -400, -300);
    ASSERT_TRUE(WaitFor([&] { return clock() == flicked; }, 5s))
        << "the flick did not take the clock with it: " << Where(clock());

    // The press comes once the cursor has hidden, as a hand's next click comes a moment later:
    // sway 1.7 tells the clock of the still pointer over it only once the pointer moves or the
    // hidden cursor shows again, and gives a press before that to the desktop (seen: no enter
    // after the move). sway 1.10 tells at once.
    ASSERT_TRUE(ShotWithTheCursorHidden()) << "the output never stopped changing";
    pointer.Down();
    pointer.Glide(fromX - 400, fromY - 300, fromX - 500, fromY - 400);
    pointer.Up();
    const Box dragged = shifted(flicked, -100, -100);
    EXPECT_TRUE(WaitFor([&] { return clock() == dragged; }, 5s))
        << "the press where the clock landed did not take it: " << Where(clock());
}

class LayerShell : public ::testing::Test
{
  protected:
    // The clock alone on the desktop, once it has shown (its whole size) and stays put.
    std::optional<Box> Clock(std::chrono::milliseconds limit = 10s)
    {
        const std::optional<Shown> shown = WholeClock(scale_, limit);
        return shown ? std::optional<Box>(shown->clock) : std::nullopt;
    }
    // The clock in logical pixels, where the pointer works.
    Box Logical(const Box& device) const
    {
        return {device.left / scale_, device.top / scale_, device.right / scale_, device.bottom / scale_};
    }
    void DragAgainWithAClockAt(WaylandPointer& pointer, std::uint32_t time);
    // Whether the desktop comes to show nothing but its ground and bars (the clock hidden).
    static bool NothingDrawn()
    {
        return WaitFor(
            [] {
                const std::optional<Shot> shot = TakeShot();
                return shot && !shot->Drawn();
            },
            5s);
    }
    // The middle of our icon in swaybar's tray, in device pixels, once it shows.
    static std::optional<std::pair<int, int>> TrayIconInTheBar()
    {
        std::optional<std::pair<int, int>> icon;
        WaitFor(
            [&] {
                const std::optional<Shot> shot = TakeShot();
                icon = shot ? shot->TrayIcon() : std::nullopt;
                return icon.has_value();
            },
            10s);
        return icon;
    }
    int BarTop()
    {
        const std::optional<Shot> shot = TakeShot();
        return shot ? shot->BarTop() : -1;
    }

    const int scale_ = OutputScale();
    // The pointer is there before the program, as on a desktop: a pointer that comes later
    // reaches the program only once it has asked the seat for it.
    WaylandPointer pointer_;
    TimerProcess timer_;
};

TEST_F(LayerShell, ShowsInTheCornerAboveTheBar)
{
    const std::optional<Box> clock = Clock();
    ASSERT_TRUE(clock) << timer_.ErrorOutput();
    const std::optional<Shot> shot = TakeShot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(clock->right, shot->width);
    EXPECT_EQ(clock->bottom, shot->BarTop());
    EXPECT_LT(shot->BarTop(), shot->height) << "no bar: the test proves nothing of the panels";
}

// At scale 2 and up (e2e.LayerShell.Scale2), every pixel of the clock is a whole block of device
// pixels. At scale 1 a block is one pixel, and there is nothing to tell apart.
TEST_F(LayerShell, AtScaleTwoAndUpEachPixelIsAWholeBlockOfTheScale)
{
    if (scale_ < 2)
        GTEST_SKIP() << "at scale 1 every picture is in whole blocks";
    const std::optional<Box> clock = Clock();
    ASSERT_TRUE(clock) << timer_.ErrorOutput();
    const std::optional<Shot> shot = TakeShot();
    ASSERT_TRUE(shot);
    // Below the caption, each pixel of the clock is a block of scale × scale device pixels:
    // all black (a segment), or no black in it and light (the panel behind the digits);
    // nothing in between, as a blurred picture would have.
    const auto light = [](std::uint32_t c) {
        return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) > 450;
    };
    int faults = 0;
    for (int y = clock->top + 24 * scale_; y < clock->bottom; y += scale_)
        for (int x = clock->left; x < clock->right; x += scale_) {
            const bool black = shot->At(x, y) == 0;
            for (int dy = 0; dy < scale_; ++dy)
                for (int dx = 0; dx < scale_; ++dx) {
                    const std::uint32_t c = shot->At(x + dx, y + dy);
                    faults += black ? c != 0 : !light(c);
                }
        }
    EXPECT_EQ(faults, 0);
}

// At 1.5 (e2e.LayerShell.Scale1.5) the program draws at that scale itself, 384 x 159 device
// pixels, rather than at 2 for the compositor to shrink: every upright segment comes out as
// wide as the next, and no pixel is blended between a segment and the panel behind it.
TEST(LayerShellAtAFractionalScale, TheClockIsCrispAndItsSegmentsAlike)
{
    TimerProcess timer;
    std::optional<Shown> shown;
    WaitFor(
        [&] {
            std::optional<Shot> shot = TakeShot();
            const std::optional<Box> clock = shot ? shot->Drawn() : std::nullopt;
            if (!clock || clock->Width() != 384 || clock->Height() != 159)
                return false;
            shown = Shown{std::move(*shot), *clock};
            return true;
        },
        15s);
    ASSERT_TRUE(shown) << "no clock of 384 x 159 device pixels: " << Where(Drawn()) << timer.ErrorOutput();
    // A row through the digits' upper uprights and above the colon's dots (form row 42: the
    // picture starts at 24, its digits at 10, their uprights 5 to 23 below that, the dots 20 to
    // 30 below the picture's top), inside the panel's border.
    const Box& clock = shown->clock;
    const int y = clock.top + 63;
    const std::uint32_t panel = shown->shot.At(clock.left + 3, y);
    std::vector<int> widths;
    int blended = 0;
    for (int x = clock.left + 3; x < clock.right - 3; ++x) {
        const std::uint32_t c = shown->shot.At(x, y);
        if (c == 0) {
            if (x > clock.left + 3 && shown->shot.At(x - 1, y) == 0)
                ++widths.back();
            else
                widths.push_back(1);
        } else if (c != panel)
            ++blended;
    }
    EXPECT_EQ(blended, 0) << "pixels neither black nor the panel's colour " << std::hex << panel;
    ASSERT_GE(widths.size(), 10u);
    EXPECT_EQ(widths, std::vector<int>(widths.size(), 4)) << "uprights of different widths";
}

TEST_F(LayerShell, ADragMovesItWithThePointerAndItSnapsToTheBar)
{
    const std::optional<Box> start = Clock();
    ASSERT_TRUE(start) << timer_.ErrorOutput();
    const Box at = Logical(*start);
    WaylandPointer& pointer = pointer_;
    const int fromX = at.left + 40;
    const int fromY = at.top + 60;
    pointer.Drag(fromX, fromY, fromX - 400, fromY - 300);
    const Box moved = {start->left - 400 * scale_, start->top - 300 * scale_, start->right - 400 * scale_,
                       start->bottom - 300 * scale_};
    EXPECT_TRUE(WaitFor([&] { return Clock(1s) == moved; }, 5s))
        << "the clock is not where the pointer took it: " << Where(Clock());

    // Dropped 5 px above the bar, it sits on the bar.
    pointer.Drag(fromX - 400, fromY - 300, fromX - 400, fromY - 5);
    const Box snapped = {moved.left, start->top, moved.right, start->bottom};
    EXPECT_TRUE(WaitFor([&] { return Clock(1s) == snapped; }, 5s))
        << "the clock did not snap to the bar: " << Where(Clock());
}

TEST_F(LayerShell, APressWhereAFlickLeftItTakesIt)
{
    const std::optional<Box> start = Clock();
    ASSERT_TRUE(start) << timer_.ErrorOutput();
    FlickThenDragFromWhereItLanded(pointer_, *start, scale_);
}

// A mouse pushed on into the corner: its relative motion goes on, the cursor stops, and the
// pressed point of the clock stays under the cursor, as with X. Pushed back out, it follows.
TEST_F(LayerShell, AMousePushedPastTheCornerKeepsThePressedPointUnderTheCursor)
{
    const std::optional<Box> start = Clock();
    ASSERT_TRUE(start) << timer_.ErrorOutput();
    const Box at = Logical(*start);
    const int pressX = 128;
    const int pressY = 53;
    pointer_.Move(at.left + pressX, at.top + pressY);
    pointer_.Down();
    for (int step = 0; step < 60; ++step)
        pointer_.Push(15, 10);
    pointer_.Up();
    // The cursor's last place is within the output's last pixel (where in it, the compositor's).
    std::optional<Box> pushed;
    const auto pressedPointInTheCorner = [&] {
        const std::optional<Shot> shot = TakeShot();
        pushed = shot ? shot->Drawn() : std::nullopt;
        if (!pushed)
            return false;
        const int cornerX = shot->width / scale_ - 1;
        const int cornerY = shot->height / scale_ - 1;
        const Box place = Logical(*pushed);
        return place.left >= cornerX - pressX && place.left <= cornerX + 1 - pressX &&
               place.top >= cornerY - pressY && place.top <= cornerY + 1 - pressY;
    };
    EXPECT_TRUE(WaitFor(pressedPointInTheCorner, 5s)) << "the clock went past the cursor: " << Where(pushed);

    // From the corner, the cursor on the same point of the clock, a push back moves it as far.
    ASSERT_TRUE(pushed);
    const Box corner = Logical(*pushed);
    // Once the cursor has hidden, as after the flick (FlickThenDragFromWhereItLanded).
    ASSERT_TRUE(ShotWithTheCursorHidden()) << "the output never stopped changing";
    pointer_.Down();
    for (int step = 0; step < 40; ++step)
        pointer_.Push(-10, -5);
    pointer_.Up();
    const auto back = [&] {
        const std::optional<Box> clock = Clock(1s);
        return clock && Logical(*clock).left == corner.left - 400 && Logical(*clock).top == corner.top - 200;
    };
    EXPECT_TRUE(WaitFor(back, 5s)) << "the clock did not come back with the pointer: " << Where(Clock());
}

// The output's scale changed under the running program, and back: the clock stays whole on
// the output at each, drawn at the scale, and a drag afterwards starts from where it shows.
TEST_F(LayerShell, AnOutputWhoseScaleChangesKeepsItWholeAndWhereItShows)
{
    ASSERT_TRUE(Clock()) << timer_.ErrorOutput();
    const int other = scale_ == 1 ? 2 : 1;
    for (const int scale : {other, scale_}) {
        // sway 1.7 repaints only part of the output after a change of its scale, leaving old
        // pictures of the clock behind: a monitor put to sleep and woken is repainted whole.
        ASSERT_EQ(
            std::system(("swaymsg -q output HEADLESS-1 scale " + std::to_string(scale) +
                         " && swaymsg -q output HEADLESS-1 dpms off && swaymsg -q output HEADLESS-1 dpms on")
                            .c_str()),
            0);
        ASSERT_TRUE(WholeClock(scale, 10s))
            << "not whole on the output at scale " << scale << ": " << Where(Clock(1s));
    }
    const std::optional<Box> before = Clock();
    ASSERT_TRUE(before);
    const Box at = Logical(*before);
    pointer_.Drag(at.left + 40, at.top + 60, at.left - 260, at.top - 140);
    const Box moved = {before->left - 300 * scale_, before->top - 200 * scale_, before->right - 300 * scale_,
                       before->bottom - 200 * scale_};
    EXPECT_TRUE(WaitFor([&] { return Clock(1s) == moved; }, 5s))
        << "the drag did not start from where the clock showed (" << Where(before) << "): " << Where(Clock());
}

// It paints in shared memory: nothing of the GPU stack is loaded (a software renderer alone
// is some 50 MiB), and the toolkit says nothing of the buffer integration it went without.
TEST_F(LayerShell, LoadsNoGraphicsDriver)
{
    ASSERT_TRUE(Clock()) << timer_.ErrorOutput();
    std::ifstream maps("/proc/" + std::to_string(timer_.Pid()) + "/maps");
    ASSERT_TRUE(maps.is_open());
    std::string line;
    std::vector<std::string> loaded;
    while (std::getline(maps, line))
        for (const char* driver :
             {"/dri/", "libEGL_mesa", "libQt6OpenGL", "libLLVM", "libgallium", "libvulkan"})
            if (line.find(driver) != std::string::npos)
                loaded.push_back(line.substr(line.find('/')));
    EXPECT_TRUE(loaded.empty()) << loaded.front();
    EXPECT_EQ(timer_.ErrorOutput(), "");
}

// Every pointing device has a clock of its own (a second mouse, a tablet, a remote desktop's
// pointer), and a clock wraps after 2^32 ms: a drag is as exact whatever the times say. A drag
// by the test's pointer first, then one by a pointer whose clock reads Time as it starts.
void LayerShell::DragAgainWithAClockAt(WaylandPointer& pointer, std::uint32_t time)
{
    const std::optional<Box> start = Clock();
    ASSERT_TRUE(start) << timer_.ErrorOutput();
    const Box at = Logical(*start);
    pointer_.Drag(at.left + 40, at.top + 60, at.left - 360, at.top - 240);
    const Box moved = {start->left - 400 * scale_, start->top - 300 * scale_, start->right - 400 * scale_,
                       start->bottom - 300 * scale_};
    ASSERT_TRUE(WaitFor([&] { return Clock(1s) == moved; }, 5s))
        << "the first drag went astray: " << Where(Clock());

    pointer.SetClock(time);
    pointer.Drag(at.left - 360, at.top - 240, at.left - 660, at.top - 440);
    const Box again = {moved.left - 300 * scale_, moved.top - 200 * scale_, moved.right - 300 * scale_,
                       moved.bottom - 200 * scale_};
    EXPECT_TRUE(WaitFor([&] { return Clock(1s) == again; }, 5s))
        << "the second drag went astray: " << Where(Clock());
}

TEST_F(LayerShell, ADragByASecondDeviceWithAClockFarBehindIsExact)
{
    // The first device stays; the second comes beside it.
    WaylandPointer second;
    DragAgainWithAClockAt(second, 4000);
}

TEST_F(LayerShell, ADragWhileTheDevicesClockWrapsIsExact)
{
    // The press just before the wrap, the glide after it.
    DragAgainWithAClockAt(pointer_, 4294967290u);
}

TEST_F(LayerShell, StaysAboveAWindowOpenedLaterOverItsCorner)
{
    const std::optional<Box> clock = Clock();
    ASSERT_TRUE(clock) << timer_.ErrorOutput();
    const std::optional<Shot> alone = TakeShot();
    ASSERT_TRUE(alone);
    // The caption, which does not change as the clock counts, is where it was, whole.
    const auto captionShows = [&](const Shot& shot) {
        for (int y = clock->top; y < clock->top + 20 * scale_; ++y)
            for (int x = clock->left; x < clock->right; ++x)
                if (shot.At(x, y) != alone->At(x, y))
                    return false;
        return true;
    };
    // sway tiles the window over the whole workspace, the clock's corner included.
    TimerProcess window({}, TIMER_E2E_WAYLAND_WINDOW);
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::optional<Shot> shot = TakeShot();
            return shot && shot->At(clock->left - 5 * scale_, clock->top + 10 * scale_) == 0xFF0000 &&
                   captionShows(*shot);
        },
        10s))
        << "the window did not open next to the clock, or the clock is not above it";
}

TEST_F(LayerShell, ItsTrayIconInTheBarHidesAndShowsItInItsPlace)
{
    const std::optional<Box> start = Clock();
    ASSERT_TRUE(start) << timer_.ErrorOutput();
    const std::optional<std::pair<int, int>> icon = TrayIconInTheBar();
    ASSERT_TRUE(icon) << "no tray icon in the bar";
    // Somewhere the user put it.
    const Box at = Logical(*start);
    WaylandPointer& pointer = pointer_;
    pointer.Drag(at.left + 40, at.top + 60, at.left - 260, at.top - 140);
    const Box moved = {start->left - 300 * scale_, start->top - 200 * scale_, start->right - 300 * scale_,
                       start->bottom - 200 * scale_};
    ASSERT_TRUE(WaitFor([&] { return Clock(1s) == moved; }, 5s));

    pointer.Click(icon->first / scale_, icon->second / scale_);
    EXPECT_TRUE(NothingDrawn()) << "a click on the icon did not hide the clock";
    pointer.Click(icon->first / scale_, icon->second / scale_);
    EXPECT_TRUE(WaitFor([&] { return Clock(1s) == moved; }, 5s))
        << "the clock did not come back to its place";
}

// The share of pixels in a strip just below and right of a point that differ between two shots.
double ChangedNextTo(const Shot& before, const Shot& after, int x, int y, int scale)
{
    int changed = 0;
    int all = 0;
    for (int dy = 4 * scale; dy < 12 * scale; ++dy)
        for (int dx = 4 * scale; dx < 100 * scale; ++dx, ++all)
            changed += before.At(x + dx, y + dy) != after.At(x + dx, y + dy);
    return double(changed) / all;
}

// A right click at (x, y) (logical pixels) opens a menu there; a click elsewhere closes it.
void RightClickOpensAMenuThatAClickElsewhereCloses(WaylandPointer& pointer, const Shot& before, int x, int y,
                                                   int scale)
{
    const auto menuShare = [&] {
        const std::optional<Shot> now = TakeShot();
        return now ? ChangedNextTo(before, *now, x * scale, y * scale, scale) : -1.0;
    };
    pointer.Click(x, y, "right");
    EXPECT_TRUE(WaitFor([&] { return menuShare() > 0.5; }, 5s)) << "no menu at the pointer";
    pointer.Click(300, 300);
    EXPECT_TRUE(WaitFor([&] { return menuShare() == 0; }, 5s)) << "the menu stayed open";
}

TEST_F(LayerShell, ItsMenuOpensAtThePointerAndAClickElsewhereClosesIt)
{
    const std::optional<Box> clock = Clock();
    ASSERT_TRUE(clock) << timer_.ErrorOutput();
    const std::optional<Shot> before = TakeShot();
    ASSERT_TRUE(before);
    // On the caption, which does not change as the clock counts.
    const Box at = Logical(*clock);
    const int x = at.left + 20;
    const int y = at.top + 4;
    WaylandPointer& pointer = pointer_;
    RightClickOpensAMenuThatAClickElsewhereCloses(pointer, *before, x, y, scale_);
    EXPECT_TRUE(timer_.Running());
}

// Pixels that differ between two pictures, leaving out the clock's digits, which count on.
int ChangedOutsideTheDigits(const Shot& before, const Shot& now, const std::optional<Box>& clock, int scale)
{
    int changed = 0;
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x) {
            const bool digits = clock && x >= clock->left && x < clock->right &&
                                y >= clock->top + 24 * scale && y < clock->bottom;
            changed += !digits && before.At(x, y) != now.At(x, y);
        }
    return changed;
}

// The tray's menu, which swaybar asks for over D-Bus on a right click (no input event of ours to
// grab the pointer with), with the clock hidden and with it shown: it opens, and a click
// elsewhere closes it, as a menu does anywhere.
TEST_F(LayerShell, ItsTrayMenuClosesOnAClickElsewhereWithTheClockHiddenOrShown)
{
    const std::optional<Box> clock = Clock();
    ASSERT_TRUE(clock) << timer_.ErrorOutput();
    const std::optional<std::pair<int, int>> icon = TrayIconInTheBar();
    ASSERT_TRUE(icon) << "no tray icon in the bar";
    const int iconX = icon->first / scale_;
    const int iconY = icon->second / scale_;
    WaylandPointer& pointer = pointer_;
    pointer.Click(iconX, iconY);
    ASSERT_TRUE(NothingDrawn()) << "a click on the icon did not hide the clock";

    // Shown, the clock is put out of the menu's way, for the menu to be seen.
    const Box away = {clock->left - 600 * scale_, clock->top - 400 * scale_, clock->right - 600 * scale_,
                      clock->bottom - 400 * scale_};
    for (const bool clockShown : {false, true}) {
        const char* state = clockShown ? " with the clock shown" : " with the clock hidden";
        const std::optional<Box> shown = clockShown ? std::optional<Box>(away) : std::nullopt;
        // Taken with the cursor hidden, as it is once the menu has closed.
        const std::optional<Shot> before = ShotWithTheCursorHidden();
        ASSERT_TRUE(before);
        pointer.Click(iconX, iconY, "right");
        EXPECT_TRUE(WaitFor(
            [&] {
                const std::optional<Shot> now = TakeShot();
                return now && ChangedOutsideTheDigits(*before, *now, shown, scale_) > 1000;
            },
            5s))
            << "no menu" << state;
        pointer.Click(300, 300);
        EXPECT_TRUE(WaitFor(
            [&] {
                const std::optional<Shot> now = TakeShot();
                return now && ChangedOutsideTheDigits(*before, *now, shown, scale_) == 0;
            },
            5s))
            << "the menu stayed open" << state;
        if (!clockShown) {
            pointer.Click(iconX, iconY);
            ASSERT_TRUE(WaitFor([&] { return Clock(1s) == clock; }, 5s)) << "the clock did not come back";
            const Box at = Logical(*clock);
            pointer.Drag(at.left + 40, at.top + 60, at.left - 560, at.top - 340);
            ASSERT_TRUE(WaitFor([&] { return Clock(1s) == away; }, 5s))
                << "the clock did not go out of the way";
        }
    }
    EXPECT_TRUE(timer_.Running());
}

// With swaybar along the top instead (TIMER_E2E_SWAY_BAR=top): the window starts in the
// output's bottom-right corner, and a drag that ends 5 px below the bar snaps onto the bar's
// edge, not onto the output's top under the bar.
using LayerShellUnderATopBar = LayerShell;

TEST_F(LayerShellUnderATopBar, ADragUpToTheBarSnapsBelowIt)
{
    const std::optional<Box> start = Clock();
    ASSERT_TRUE(start) << timer_.ErrorOutput();
    const std::optional<Shot> shot = TakeShot();
    ASSERT_TRUE(shot);
    const int barBottom = shot->BarBottom() / scale_;
    ASSERT_GT(barBottom, 0) << "no bar along the top: the test proves nothing";
    EXPECT_EQ(start->bottom, shot->height) << "in the corner";
    const Box at = Logical(*start);
    const int fromX = at.left + 40;
    const int fromY = at.top + 60;
    const int dy = barBottom + 5 - at.top;
    pointer_.Drag(fromX, fromY, fromX, fromY + dy);
    const Box snapped = {start->left, barBottom * scale_, start->right, barBottom * scale_ + 106 * scale_};
    EXPECT_TRUE(WaitFor([&] { return Clock(1s) == snapped; }, 5s))
        << "the clock did not snap below the bar (its bottom at " << barBottom << "): " << Where(Clock());
}

// The README's way to start it, on a Wayland session with no X server: the native window in
// the corner above the bar (scripts/launch, with which scripts/run ends, given this build).
TEST(LayerShellFromTheReadme, ShowsTheNativeWindowInTheCornerAboveTheBar)
{
    TimerProcess run({"DISPLAY=", "TIMER_BIN_DIR=" TIMER_E2E_BIN_DIR}, TIMER_E2E_LAUNCH);
    const std::optional<Shown> shown = WholeClock();
    ASSERT_TRUE(shown) << run.ErrorOutput();
    EXPECT_EQ(shown->clock.right, shown->shot.width);
    EXPECT_EQ(shown->clock.bottom, shown->shot.BarTop());
    EXPECT_LT(shown->shot.BarTop(), shown->shot.height) << "no bar: the test proves nothing of the panels";
    // The program itself, for as long as the user keeps it: not a virtual desktop's few seconds.
    EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(run.Pid()) + "/exe"),
              std::filesystem::path(TIMER_E2E_BIN_DIR) / "timer");
}

// On KWin (run-kwin.sh: its virtual output, no panel, KWin's fake input for the pointer): the
// native window in the output's corner, counting.
TEST(LayerShellOnKWin, ShowsInTheCornerAndCounts)
{
    TimerProcess timer;
    const std::optional<Shown> shown = WholeClock();
    ASSERT_TRUE(shown) << timer.ErrorOutput();
    const Shot& first = shown->shot;
    const std::optional<Box> clock = shown->clock;
    EXPECT_EQ(clock->right, first.width);
    EXPECT_EQ(clock->bottom, first.height);
    if (ShotsAreWindowMaps())
        GTEST_SKIP() << "in the corner; whether it counts is not seen: KWin offers no screenshots here";
    const auto counted = [&] {
        const std::optional<Shot> now = TakeShot();
        if (!now || now->Drawn() != clock)
            return false;
        for (int y = clock->top + 24; y < clock->bottom; ++y)
            for (int x = clock->left; x < clock->right; ++x)
                if (now->At(x, y) != first.At(x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(WaitFor(counted, 5s)) << "the digits did not change";
}

// From its place on the bottom of the usable area, a drag takes the clock 400 px left and 300 up;
// dropped again with its bottom 5 px above that bottom, it sits on it. `drawn` says where the
// clock shows.
void DragUpThenDropNearTheBottom(WaylandPointer& pointer, const Box& start,
                                 const std::function<std::optional<Box>()>& drawn)
{
    const int fromX = start.left + 40;
    const int fromY = start.top + 60;
    pointer.Drag(fromX, fromY, fromX - 400, fromY - 300);
    const Box moved = {start.left - 400, start.top - 300, start.right - 400, start.bottom - 300};
    ASSERT_TRUE(WaitFor([&] { return drawn() == moved; }, 5s))
        << "the clock is not where the pointer took it: " << Where(drawn());
    pointer.Drag(fromX - 400, fromY - 300, fromX - 400, fromY - 5);
    const Box snapped = {moved.left, start.top, moved.right, start.bottom};
    EXPECT_TRUE(WaitFor([&] { return drawn() == snapped; }, 5s))
        << "the clock did not snap onto the bottom: " << Where(drawn());
}

// A drag moves it and it snaps. KWin's fake input is an absolute pointer, for which KWin sends
// no relative motion: the window follows the pointer by its place in the surface, counted from
// where KWin had the window when it sent each event, as with a tablet. The release comes
// straight after the last motion.
TEST(LayerShellOnKWin, ADragMovesItWithThePointerAndItSnapsToTheEdge)
{
    WaylandPointer pointer; // there before the program, as on a desktop
    TimerProcess timer;
    const std::optional<Shown> shown = WholeClock();
    ASSERT_TRUE(shown) << timer.ErrorOutput();
    DragUpThenDropNearTheBottom(pointer, shown->clock, [] { return Drawn(); });
}

TEST(LayerShellOnKWin, APressWhereAFlickLeftItTakesIt)
{
    WaylandPointer pointer;
    TimerProcess timer;
    const std::optional<Shown> shown = WholeClock();
    ASSERT_TRUE(shown) << timer.ErrorOutput();
    FlickThenDragFromWhereItLanded(pointer, shown->clock, 1);
}

// Its menu on KWin: opened by a right click on the caption, closed by a click elsewhere.
TEST(LayerShellOnKWin, ItsMenuOpensAtThePointerAndAClickElsewhereClosesIt)
{
    WaylandPointer pointer;
    TimerProcess timer;
    const std::optional<Shown> shown = WholeClock();
    ASSERT_TRUE(shown) << timer.ErrorOutput();
    const int x = shown->clock.left + 20;
    const int y = shown->clock.top + 4;
    RightClickOpensAMenuThatAClickElsewhereCloses(pointer, shown->shot, x, y, 1);
    EXPECT_TRUE(timer.Running());
}

// On KWin with a panel that is no layer surface (run-kwin.sh with TIMER_E2E_KWIN_PANEL: an X
// panel with a 40 px strut along the bottom, which KWin keeps out of the work area it tells
// XWayland, as it does KDE Plasma's panel): the clock starts right above it. (A drop near it
// snaps onto it as onto any edge of the work area; drags on KWin are LayerShellOnKWin's.)
TEST(LayerShellOnKWinWithAPanel, StartsAboveThePanel)
{
    TimerProcess timer;
    const Box corner = {1920 - 256, 1040 - 106, 1920, 1040};
    std::optional<Box> start;
    EXPECT_TRUE(WaitFor(
        [&] {
            start = Drawn();
            return start == corner;
        },
        15s))
        << "not in the corner above the panel: " << Where(start) << timer.ErrorOutput();
}

// On KDE Plasma (run-kwin.sh with TIMER_E2E_KWIN_PANEL=plasma: plasmashell and its default
// panel along the bottom, which is no layer surface; KWin tells XWayland the work area it
// leaves): the clock starts right above the panel, clear of its tray, and a drop a few pixels
// above the panel snaps onto it. The clock is told from Plasma's wallpaper by a picture of the
// desktop taken before it starts.
TEST(LayerShellOnPlasma, StartsAboveThePanelAndADropNearItSnapsOntoIt)
{
    X11Desktop x11;
    // Plasma may settle its panel's height a moment after it shows (Plasma 6: from 30 to 34 px).
    const auto panelTop = [&] {
        const std::vector<long> area = x11.WorkArea();
        return area.size() >= 4 ? static_cast<int>(area[1] + area[3]) : 1080;
    };
    ASSERT_LT(panelTop(), 1080) << "no panel along the bottom: the test proves nothing of it";
    // Plasma shows its wallpaper a while after its panel, and fades it in: the desktop is bare
    // once it shows more than one colour (a map of windows shows none) and two pictures in a
    // row agree.
    const auto patterned = [&](const Shot& shot) {
        const int rows = std::min(panelTop(), shot.height);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (shot.At(x, y) != shot.At(0, 0))
                    return true;
        return false;
    };
    const std::optional<Shot> bare =
        StillShot(0ms, 60s, [&](const Shot& shot) { return ShotsAreWindowMaps() || patterned(shot); });
    ASSERT_TRUE(bare) << "Plasma's desktop did not settle";
    const auto drawn = [&]() -> std::optional<Box> {
        const std::optional<Shot> now = TakeShot();
        return now ? now->DrawnOver(*bare, panelTop()) : std::nullopt;
    };
    WaylandPointer pointer;
    TimerProcess timer;
    Box corner;
    std::optional<Box> start;
    ASSERT_TRUE(WaitFor(
        [&] {
            corner = {1920 - 256, panelTop() - 106, 1920, panelTop()};
            start = drawn();
            return start == corner;
        },
        15s))
        << "not in the corner above the panel (its top at " << panelTop() << "): " << Where(start)
        << timer.ErrorOutput();

    DragUpThenDropNearTheBottom(pointer, corner, drawn);
}

// Through sway's XWayland (run-sway.sh with TIMER_E2E_SWAY_XWAYLAND; the program told to
// leave its native window aside), as where the plugin cannot load: sway centres a floating X
// window at every place it asks for and tells X nothing of its bar, so the program asks sway
// itself. It starts in the corner above the bar, and stays there.
TEST(OnSwaysXWayland, StartsInTheCornerAboveTheBar)
{
    TimerProcess timer({"TIMER_WAYLAND=xwayland"});
    const std::optional<Shown> shown = WholeClock();
    ASSERT_TRUE(shown) << timer.ErrorOutput();
    const Box corner = {shown->shot.width - 256, shown->shot.BarTop() - 106, shown->shot.width,
                        shown->shot.BarTop()};
    EXPECT_TRUE(WaitFor([&] { return Drawn() == corner; }, 5s))
        << "not in the corner above the bar: " << Where(Drawn());
    // And not centred again as sway finishes showing it.
    std::optional<Box> away;
    EXPECT_FALSE(WaitFor(
        [&] {
            away = Drawn();
            return away != corner;
        },
        1500ms))
        << "moved away from the corner: " << Where(away);
}

// On a sway nested in the test's (run-sway.sh with TIMER_E2E_SWAY_NESTED), whose outputs are
// windows of the outer one: closing such a window unplugs the output, `create_output` plugs one.
int Sway(const std::string& command, bool outer = false)
{
    const char* socket = outer ? std::getenv("TIMER_E2E_OUTER_SWAYSOCK") : std::getenv("SWAYSOCK");
    return std::system(
        ("swaymsg -q -s '" + std::string(socket ? socket : "") + "' '" + command + "'").c_str());
}

// How often the program asked for a layer surface for its window, from its Wayland log.
int ClockSurfaces(const std::string& log)
{
    int surfaces = 0;
    for (std::size_t at = log.find("get_layer_surface("); at != std::string::npos;
         at = log.find("get_layer_surface(", at + 1))
        surfaces += log.compare(log.find(')', at) - 7, 7, "\"timer\"") == 0;
    return surfaces;
}

// Whether the program destroyed a layer surface, from its Wayland log.
bool LetASurfaceGo(const std::string& log)
{
    // (Its id follows "#" in newer libwayland's log, "@" in older.)
    for (std::size_t at = log.find("-> zwlr_layer_surface_v1"); at != std::string::npos;
         at = log.find("-> zwlr_layer_surface_v1", at + 1))
        if (log.compare(log.find('.', at), 10, ".destroy()") == 0)
            return true;
    return false;
}

// With no output at all (the only monitor unplugged, or asleep behind a KVM switch), the
// program waits for one without making and losing its window over and over, and shows the
// clock on the output that comes.
TEST(LayerShellOnOutputsThatComeAndGo, WithNoOutputItWaitsAndShowsOnTheNextOne)
{
    TimerProcess timer({"WAYLAND_DEBUG=1"});
    const std::optional<Shown> shown = WholeClock();
    ASSERT_TRUE(shown) << "the clock did not show";
    EXPECT_EQ(shown->clock.right, shown->shot.width);
    EXPECT_EQ(shown->clock.bottom, shown->shot.height);
    ASSERT_EQ(Sway("[title=\"wlroots - WL-1\"] kill", true), 0);
    // Told by the compositor (sway 1.7 closes the surface) or not (sway 1.10 leaves it on no
    // output), the program lets its window's surface go.
    ASSERT_TRUE(WaitFor([&] { return LetASurfaceGo(timer.ErrorOutput()); }, 10s))
        << "the program did not let its window's surface go with its output";
    // A new output of the nested sway comes at one size and is then given the size of its
    // window in the outer one: the clock shows whole, where the change of size leaves it.
    ASSERT_EQ(Sway("create_output"), 0);
    EXPECT_TRUE(WholeClock(1, 10s)) << "the clock did not show on the new output";
    // Its first window, and the one on the new output; at most one try in between.
    EXPECT_LE(ClockSurfaces(timer.ErrorOutput()), 3);
    EXPECT_TRUE(timer.Running());
}

// Of two outputs, the one with the clock unplugged: the clock shows whole on the one that
// remains.
TEST(LayerShellOnOutputsThatComeAndGo, AnOutputUnpluggedMovesItWholeOntoTheOneThatRemains)
{
    TimerProcess timer;
    ASSERT_TRUE(WholeClock()) << timer.ErrorOutput();
    ASSERT_EQ(Sway("create_output"), 0);
    // The outer sway gives the two outputs half its width each: the clock on the first shows
    // whole again once that one has its new size.
    ASSERT_TRUE(WholeClock(1, 10s)) << "the clock is not whole with two outputs: " << Where(Drawn());
    ASSERT_EQ(Sway("[title=\"wlroots - WL-1\"] kill", true), 0);
    const auto outputs = [] {
        const char* socket = std::getenv("SWAYSOCK");
        const std::string count = "test \"$(swaymsg -s '" + std::string(socket ? socket : "") +
                                  "' -r -t get_outputs | grep -c '\"name\"')\" = 1";
        return std::system(count.c_str()) == 0;
    };
    ASSERT_TRUE(WaitFor(outputs, 10s)) << "the output was not unplugged";
    EXPECT_TRUE(WholeClock(1, 10s)) << "the clock is not whole on the output that remains: "
                                    << Where(Drawn());
    EXPECT_TRUE(timer.Running());
}

// Two outputs side by side, the right one focused, as the monitor the user works on
// (run-sway.sh with TIMER_E2E_SWAY_OUTPUTS=2): the clock starts in its corner above its bar,
// and a drag onto the other output lands where it was dropped, and back again.
TEST(LayerShellOnTwoOutputs, StartsOnTheFocusedOneAndLandsWhereDroppedOnEither)
{
    WaylandPointer pointer; // there before the program, as on a desktop
    TimerProcess timer;
    const std::optional<Shown> shown = WholeClock();
    ASSERT_TRUE(shown) << timer.ErrorOutput();
    const Box& start = shown->clock;
    ASSERT_EQ(shown->shot.width, 2 * 1920) << "not two outputs side by side";
    EXPECT_EQ(start.right, shown->shot.width) << "not in the focused output's corner";
    EXPECT_EQ(start.bottom, shown->shot.BarTop());

    const int fromX = start.left + 40;
    const int fromY = start.top + 60;
    pointer.Drag(fromX, fromY, 832 + 40, 480 + 60);
    const Box left = {832, 480, 832 + 256, 480 + 106};
    EXPECT_TRUE(WaitFor([&] { return Drawn() == left; }, 5s))
        << "not where it was dropped on the other output: " << Where(Drawn());
    pointer.Drag(832 + 40, 480 + 60, 2752 + 40, 300 + 60);
    const Box right = {2752, 300, 2752 + 256, 300 + 106};
    EXPECT_TRUE(WaitFor([&] { return Drawn() == right; }, 5s))
        << "not where it was dropped back on the first: " << Where(Drawn());
}

// What is drawn on the left output (x below 1920) between the bars: the part of the clock
// there. While a drag goes on, sway 1.7 may leave the pixels of the clock's earlier places on the
// output it moves over until that output is next drawn whole, so the left output is read alone.
std::optional<Box> DrawnOnTheLeftOutput()
{
    const std::optional<Shot> shot = TakeShot();
    return shot ? shot->Drawn(0, 1920) : std::nullopt;
}

// A box's four sides, for a message.
std::string Corners(const std::optional<Box>& box)
{
    return box ? std::to_string(box->left) + ", " + std::to_string(box->top) + " to " +
                     std::to_string(box->right) + ", " + std::to_string(box->bottom)
               : "nowhere";
}

// Held across the border between the outputs, the clock is seen whole, part on each: its
// surface belongs to the output it started on, and the part over the other is drawn there by a
// window of its own, which takes none of the drag. Dropped there, across the border, it stays
// whole where it was dropped.
TEST(LayerShellOnTwoOutputs, HeldAcrossTheBorderItIsSeenWholeOnBoth)
{
    WaylandPointer pointer;
    TimerProcess timer;
    const std::optional<Shown> shown = WholeClock();
    ASSERT_TRUE(shown) << timer.ErrorOutput();
    const Box& start = shown->clock;
    ASSERT_EQ(shown->shot.width, 2 * 1920) << "not two outputs side by side";

    const int fromX = start.left + 40;
    const int fromY = start.top + 60;
    const int acrossLeft = 1920 - 100; // 100 px on the left output, 156 on the right one
    pointer.Move(fromX, fromY);
    pointer.Down();
    pointer.Glide(fromX, fromY, acrossLeft + 40, 400 + 60);
    // The clock's surface is on the right output; its part over the left one is drawn there.
    const Box leftPart = {acrossLeft, 400, 1920, 400 + 106};
    EXPECT_TRUE(WaitFor([&] { return DrawnOnTheLeftOutput() == leftPart; }, 5s))
        << "its part over the other output is not seen while held: " << Corners(DrawnOnTheLeftOutput());
    // Still the clock's drag: a step on moves both parts.
    pointer.Glide(acrossLeft + 40, 400 + 60, acrossLeft + 40 - 30, 400 + 60);
    const Box movedPart = {acrossLeft - 30, 400, 1920, 400 + 106};
    EXPECT_TRUE(WaitFor([&] { return DrawnOnTheLeftOutput() == movedPart; }, 5s))
        << "the drag did not go on across the border: " << Corners(DrawnOnTheLeftOutput());
    pointer.Up();
    const Box on = {acrossLeft - 30, 400, acrossLeft - 30 + 256, 400 + 106};
    EXPECT_TRUE(WaitFor([&] { return Drawn() == on; }, 5s))
        << "not whole where dropped: " << Corners(Drawn());
}

} // namespace
