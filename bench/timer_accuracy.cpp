// timer_accuracy [SECONDS [MENU_AT MENU_FOR]]: runs the framework's TTimer at 1000 ms for
// SECONDS (600 unless given), logs the monotonic time of each event, and prints the mean
// interval, the largest deviation from the grid t0 + k * 1000 ms, and the drift of the last
// event. Then it blocks the loop for 3.5 s and prints what was delivered after the stall: one
// event, not a burst, and the next one back on the grid.
// On Windows a popup menu can be held open from second MENU_AT for MENU_FOR seconds: the menu
// runs a modal loop of its own, as it does when the user opens one.
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h> // EndMenu
#endif

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

int main(int argc, char** argv)
{
#ifndef _WIN32
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
    Application->Initialize();
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
    const int menuAt = argc > 3 ? std::atoi(argv[2]) : 0;
    const int menuFor = argc > 3 ? std::atoi(argv[3]) : 0;
    if (seconds < 5 || menuAt < 0 || menuFor < 0 || menuAt + menuFor >= seconds) {
        std::fprintf(stderr, "usage: timer_accuracy [SECONDS >= 5 [MENU_AT MENU_FOR]]\n");
        return 2;
    }
    std::vector<Clock::time_point> events;
    events.reserve(seconds + 16);
    bool stalled = false;
    std::size_t stallIndex = 0;
    Clock::time_point stallEnd;

    const Clock::time_point t0 = Clock::now();
    // The menu opens from a timer of its own: the measured timer's events then come from
    // inside the menu's loop, as the clock's do while the user has a menu open.
    TPopupMenu menu(nullptr);
    (new TMenuItem(&menu))->SetCaption("Выход"); // owned by the menu
    TTimer opener(nullptr);
    opener.SetEnabled(false);
    opener.SetInterval(menuAt * 1000 + 500);
    opener.SetOnTimer(TNotifyEvent([&](TObject*) {
        opener.SetEnabled(false);
        std::printf("menu open from %.1f s\n", Ms(Clock::now() - t0).count() / 1000);
        std::fflush(stdout);
        menu.Popup({100, 100});
    }));
    opener.SetEnabled(menuFor > 0);

    TTimer timer(nullptr);
    timer.SetOnTimer(TNotifyEvent([&](TObject*) {
        events.push_back(Clock::now());
#ifdef _WIN32
        if (menuFor > 0 && events.size() == std::size_t(menuAt + menuFor)) {
            std::printf("menu closed at %.1f s\n", Ms(Clock::now() - t0).count() / 1000);
            EndMenu();
        }
#endif
        if (events.size() == std::size_t(seconds) && !stalled) {
            // The loop is held up for three and a half intervals.
            stalled = true;
            stallIndex = events.size();
            std::this_thread::sleep_for(std::chrono::milliseconds(3500));
            stallEnd = Clock::now();
        }
        if (stalled && events.size() >= stallIndex + 3)
            Application->Backend()->Quit();
    }));
    std::printf("running %d s ...\n", seconds);
    std::fflush(stdout);
    Application->Backend()->Run();

    // The steady part: events 1 .. seconds.
    double worst = 0;
    for (std::size_t i = 0; i < std::size_t(seconds); ++i) {
        const double off = Ms(events[i] - t0).count() - 1000.0 * double(i + 1);
        worst = std::max(worst, std::abs(off));
    }
    if (menuFor > 0) {
        double worstInMenu = 0;
        for (int i = menuAt; i < menuAt + menuFor; ++i)
            worstInMenu =
                std::max(worstInMenu, std::abs(Ms(events[std::size_t(i)] - t0).count() - 1000.0 * (i + 1)));
        std::printf("largest deviation while the menu was open: %.3f ms\n", worstInMenu);
    }
    const double drift = Ms(events[seconds - 1] - t0).count() - 1000.0 * seconds;
    const double mean = Ms(events[seconds - 1] - events[0]).count() / (seconds - 1);
    std::printf("events: %d over %.1f s\n", seconds, Ms(events[seconds - 1] - t0).count() / 1000);
    std::printf("mean interval: %.3f ms\n", mean);
    std::printf("largest deviation from the grid: %.3f ms\n", worst);
    std::printf("drift of the last event: %.3f ms\n", drift);

    // After the stall.
    const auto after = std::count_if(events.begin() + stallIndex, events.end(), [&](Clock::time_point t) {
        return t - stallEnd < std::chrono::milliseconds(400);
    });
    const double late = Ms(events[stallIndex] - stallEnd).count();
    const double next = Ms(events[stallIndex + 1] - t0).count();
    const double nextGrid = 1000.0 * std::round(next / 1000.0);
    std::printf("after a 3.5 s stall: %ld event(s) within 400 ms of its end (the first %.1f ms after it); "
                "the next one %.3f ms off the grid\n",
                long(after), late, next - nextGrid);
    return 0;
}
