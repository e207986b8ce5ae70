/*
 * Pure arithmetic on rectangles: it works out where a window should sit and moves nothing itself.
 * TopLeftInside is the shared step, from which OutOfPanels, ResizedForScale and BackOnScreen take
 * their target once they have decided that a move is due. Those three test for an empty area
 * before they call it.
 */
#include "Placement.h"

#include <algorithm>
#include <cstdlib>

bool IsPlacementNudge(TPoint Asked, TPoint Now)
{
    constexpr int Nudge = 64;
    return std::abs(Now.x - Asked.x) + std::abs(Now.y - Asked.y) <= Nudge;
}

TPoint SnappedTopLeft(const TRect& Frame, const TRect& Area, int Buffer)
{
    // The comparison is strict: with a Buffer of 10, an edge 9 pixels off snaps and one 10 off
    // does not, on either side of the area's edge. A Buffer of 0 never snaps.
    const auto pull = [Buffer](int nearEdge, int farEdge, int areaNear, int areaFar, int size) {
        if (std::abs(nearEdge - areaNear) < Buffer)
            return areaNear;
        if (std::abs(farEdge - areaFar) < Buffer)
            return areaFar - size;
        return nearEdge;
    };
    return {pull(Frame.Left, Frame.Right, Area.Left, Area.Right, Frame.Width()),
            pull(Frame.Top, Frame.Bottom, Area.Top, Area.Bottom, Frame.Height())};
}

TPoint TopLeftInside(const TRect& Frame, const TRect& Area)
{
    // std::clamp needs its upper bound not below its lower one, hence the inner max. For an area
    // from 0 to 800 and a frame 1000 wide, the bound is max(0, -200) = 0.
    return {std::clamp(Frame.Left, Area.Left, std::max(Area.Left, Area.Right - Frame.Width())),
            std::clamp(Frame.Top, Area.Top, std::max(Area.Top, Area.Bottom - Frame.Height()))};
}

std::optional<TPoint> OutOfPanels(const TRect& Frame, const TRect& Area, const TRect& Before)
{
    if (Area.IsEmpty() || Area.Contains(Frame))
        return std::nullopt;
    if (!Before.IsEmpty() && !Before.Contains(Frame))
        return std::nullopt; // it was not clear of the panels before: the user's choice
    return TopLeftInside(Frame, Area);
}

TRect ResizedForScale(const TRect& Frame, TSize Size, const TMonitor& Monitor, bool WasInside)
{
    TRect resized = TRect::FromSize(Frame.Left + (Frame.Width() - Size.Width) / 2,
                                    Frame.Top + (Frame.Height() - Size.Height) / 2, Size.Width, Size.Height);
    if (WasInside && !Monitor.WorkArea.IsEmpty()) {
        const TPoint to = TopLeftInside(resized, Monitor.WorkArea);
        return TRect::FromSize(to.x, to.y, Size.Width, Size.Height);
    }
    const TRect& s = Monitor.Screen;
    const TPoint c = resized.Center();
    if (s.IsEmpty() || s.Contains(c))
        return resized;
    // With a screen from 0 to 1920 and the centre at 1930, the clamp gives 1919, so dx is -11 and
    // the whole frame shifts by that.
    const int dx = std::clamp(c.x, s.Left, s.Right - 1) - c.x;
    const int dy = std::clamp(c.y, s.Top, s.Bottom - 1) - c.y;
    return TRect::FromSize(resized.Left + dx, resized.Top + dy, Size.Width, Size.Height);
}

std::optional<TPoint> BackOnScreen(const TRect& Frame, std::span<const TMonitor> Monitors,
                                   const TRect& NearestArea)
{
    for (const TMonitor& monitor : Monitors)
        if (monitor.Screen.Intersects(Frame))
            return std::nullopt;
    if (NearestArea.IsEmpty())
        return std::nullopt;
    return TopLeftInside(Frame, NearestArea);
}
