/*
 * Answers questions about the desktop from one list of monitors, taken from the test desktop if
 * one is set and otherwise from the backend. The placement queries all go through Monitors(), so a
 * test desktop changes them together. Without monitors they return a default point or rectangle,
 * or nullopt.
 */
#include "Monitors.h"

#include "Forms.h"

#include <algorithm>
#include <limits>

namespace
{
std::optional<std::vector<TMonitor>>& TestDesktop()
{
    static std::optional<std::vector<TMonitor>> desktop;
    return desktop;
}
} // namespace

void SetDesktopForTesting(std::optional<std::vector<TMonitor>> Desktop)
{
    TestDesktop() = std::move(Desktop);
}

std::vector<TMonitor> Monitors()
{
    if (TestDesktop())
        return *TestDesktop();
    TBackend* backend = Application->Backend();
    return backend ? backend->Monitors() : std::vector<TMonitor>{};
}

void ForgetDesktop()
{
    if (TBackend* backend = Application->Backend())
        backend->ForgetDesktop();
}

TPoint PrimaryOrigin()
{
    const std::vector<TMonitor> all = Monitors();
    return all.empty() ? TPoint{} : all.front().Screen.TopLeft();
}

TRect WorkAreaNear(TPoint Point)
{
    TRect nearest;
    int best = std::numeric_limits<int>::max();
    for (const TMonitor& monitor : Monitors()) {
        const TRect& s = monitor.Screen;
        // Right and Bottom lie just outside the monitor: with Right at 1920, x = 1919 is at
        // distance 0 and x = 1925 at 6. On a tie the earlier monitor wins.
        const int dx = std::max({s.Left - Point.x, 0, Point.x - (s.Right - 1)});
        const int dy = std::max({s.Top - Point.y, 0, Point.y - (s.Bottom - 1)});
        if (dx + dy < best) {
            best = dx + dy;
            nearest = monitor.WorkArea;
        }
    }
    return nearest;
}

std::optional<TRect> TaskbarRect()
{
    const std::vector<TMonitor> all = Monitors();
    if (all.empty())
        return std::nullopt;
    const TRect s = all.front().Screen;
    const TRect w = all.front().WorkArea;
    if (s.IsEmpty() || w.IsEmpty() || w == s)
        return std::nullopt;
    // Panels along the bottom and along the right: the corner they share, as tall as the
    // bottom one and as wide as the right one.
    const bool bottom = w.Bottom < s.Bottom;
    const bool right = w.Right < s.Right;
    // A 1920 x 1080 monitor at the origin whose work area ends at 1040 gives {0, 1040, 1920,
    // 1080}.
    if (bottom || right)
        return TRect{right ? w.Right : s.Left, bottom ? w.Bottom : s.Top, s.Right, s.Bottom};
    if (w.Top > s.Top)
        return TRect{s.Left, s.Top, s.Right, w.Top};
    if (w.Left > s.Left)
        return TRect{s.Left, s.Top, w.Left, s.Bottom};
    return std::nullopt;
}
