// timer_accuracy [SECONDS]: runs the framework's TTimer at 1000 ms for SECONDS (600 unless
// given), logs the monotonic time of each event, and prints the mean interval, the largest
// deviation from the grid t0 + k * 1000 ms, and the drift of the last event. Then it blocks
// the loop for 3.5 s and prints what was delivered after the stall: one event, not a burst,
// and the next one back on the grid.
#include "ExtCtrls.h"
#include "Forms.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
    if (seconds < 5) {
        std::fprintf(stderr, "usage: timer_accuracy [SECONDS >= 5]\n");
        return 2;
    }
    std::vector<Clock::time_point> events;
    events.reserve(seconds + 16);
    bool stalled = false;
    std::size_t stallIndex = 0;
    Clock::time_point stallEnd;

    TTimer timer(nullptr);
    const Clock::time_point t0 = Clock::now();
    timer.SetOnTimer(TNotifyEvent([&](TObject*) {
        events.push_back(Clock::now());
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
