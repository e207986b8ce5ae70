#include "Placement.h"

#include <algorithm>
#include <cstdlib>

TPoint SnappedTopLeft(const TRect& Frame, const TRect& Area, int Buffer)
{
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
