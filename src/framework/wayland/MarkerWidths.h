#pragma once
// Which arrangement a size of the move marker (MoveMarker.h) tells. The marker spans its output's
// usable area, its left margin 0 or 1 by turns, one turn a move: its width, less the margin, is
// the area's width. A width that carries the latest margin tells the arrangement of the latest
// move; one that carries the margin before is an arrangement already told, said again (KWin does,
// once the next move has gone), and tells nothing. A width that carries neither is a usable area
// that changed: it is taken as telling, and counted from.
#include <cstdint>

class TMarkerWidths
{
  public:
    // The compositor gave the marker this width, its latest margin being Margin (0 or 1).
    [[nodiscard]] bool TellsTheLatest(std::uint32_t Width, int Margin);

  private:
    // The width with no margin; 0 until the compositor first gives one.
    std::uint32_t fullWidth_ = 0;
};
