#pragma once
// What the program does under Wine only, decided once at start: each guard here stands in for
// a fault of Wine's own and does nothing on Windows.
#include "Types.h"

#include <optional>

// Whether the program runs under Wine (its ntdll names its version).
[[nodiscard]] bool RunningUnderWine();

// Wine reports the X window manager's first placement of a new window (while it reparents
// it) as a move, which may come back as a move to the screen's origin, after which the pointer
// misses the window (seen under Wine 8.0 with openbox, one start in a few), or as a nudge by a
// frame the manager then leaves off. For the first seconds after the first show, such a move
// that neither the program nor the user made is undone. A place well away (a window manager's
// rule, someone's keyboard move) is the user's, and stays.
class TFirstPlacementGuard
{
  public:
    // The window is shown; the first time, the guard begins to watch, from `Place`.
    void Shown(const TRect& Place);
    // The window is at `Place` now, where the program or the user put it.
    void Kept(const TRect& Place) { lastPlace_ = Place; }
    // The window has moved to `Now`, and neither the program nor the user moved it: where it
    // goes back to, if the move is one to undo. `ScreenOrigin` is the screen's (0, 0).
    [[nodiscard]] std::optional<TRect> Undo(const TRect& Now, const TPoint& ScreenOrigin) const;

  private:
    bool shownOnce_ = false;
    bool watching_ = false;
    unsigned long shownAt_ = 0; // GetTickCount's milliseconds
    TRect lastPlace_;
};
