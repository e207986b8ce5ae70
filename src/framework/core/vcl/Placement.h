#pragma once
// Where a window goes on the desktop: plain functions over rectangles and monitors, with no
// form and no back end behind them. Rectangles are in the desktop's coordinates.
#include "Backend.h"

#include <optional>
#include <span>

// Whether the window system's first place for a new window, `Now`, is within a nudge of where
// it was asked to go (the room for a title bar or border that a window manager then leaves
// off: at most 64 pixels along x plus along y), rather than a place of its own rule or a
// user's.
bool IsPlacementNudge(TPoint Asked, TPoint Now);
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
// The window's frame once it has taken the scale of `Monitor` and its size in these pixels has
// become `Size` (rectangles in one kind of pixels, the screen's or the toolkit's). Its centre
// stays where it was: the system gives a window the scale of the monitor that holds its centre
// (or most of it, which is the same along one border), so the resize cannot hand it to the
// other monitor and back for ever. A window that was wholly inside its work area before
// (`WasInside`) then moves the least distance into `Monitor`'s, clear of the panels and on
// screen; any other keeps its centre on `Monitor`.
TRect ResizedForScale(const TRect& Frame, TSize Size, const TMonitor& Monitor, bool WasInside);
// Where a window that touches no monitor goes: into `NearestArea`, the work area nearest to
// it. Nowhere while it touches one.
std::optional<TPoint> BackOnScreen(const TRect& Frame, std::span<const TMonitor> Monitors,
                                   const TRect& NearestArea);
