#pragma once
// Where a window goes on the desktop: plain functions over rectangles and monitors, with no
// form and no back end behind them. Rectangles are in the desktop's coordinates.
#include "Backend.h"

#include <optional>
#include <span>

// The window's top-left once snapped onto the edges of `Area` that are nearer than `Buffer`
// pixels (each axis on its own: the near edge first, then the far one).
TPoint SnappedTopLeft(const TRect& Frame, const TRect& Area, int Buffer);
// The top-left that moves the window the least distance into `Area`; where the window is
// larger than the area, onto its top-left.
TPoint TopLeftInside(const TRect& Frame, const TRect& Area);
// Where a window that lies partly outside the work area `Area` goes: into it, the least
// distance. Nowhere (it stays) when it is inside already, or when it was not inside the work
// area it had `Before` either: the user left it over a panel. `Before` empty: no work area was
// known before, so into this one.
std::optional<TPoint> OutOfPanels(const TRect& Frame, const TRect& Area, const TRect& Before);
// Where a window that touches no monitor goes: into `NearestArea`, the work area nearest to
// it. Nowhere while it touches one.
std::optional<TPoint> BackOnScreen(const TRect& Frame, std::span<const TMonitor> Monitors,
                                   const TRect& NearestArea);
