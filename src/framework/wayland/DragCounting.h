#pragma once
// Where the pointer is during a drag of our window, from the compositor's surface positions.
//
// The surface position of an event is counted from where the compositor has the window; a
// compositor counts it, while a button is held, either from where the window was at the press
// (sway: the pressed point plus the cursor's way since) or from where it has the window now
// (KWin). Either way it follows the cursor, which stops at the screens' edges, so the pressed
// point stays under the cursor however far the mouse is pushed on.
//
// Which way a compositor counts shows at an event that comes after it has taken up a move of
// the window: counted from the press, the surface position moved as the pointer's own way
// (relative motion) went; counted from the window now, by that way less the window's move. A
// cursor stopped at an edge moves neither, and is not taken for either. Until it shows: from
// the window now for a pointer with no relative motion (KWin sends none for an absolute one),
// else from the press, which at worst lags behind the pointer but never runs off with it.
#include <QPointF>

#include <optional>

class TDragCounting
{
  public:
    // The press: where the compositor had the window then, and the pointer in it.
    void Pressed(QPointF Counted, QPointF Local);
    // The pointer's place at an event during the drag: its surface position, where the compositor
    // has the window now, and the pointer's own way since the event before, where told.
    [[nodiscard]] QPointF Place(QPointF Local, QPointF Counted, std::optional<QPointF> Step);

  private:
    enum class TFrom { Unknown, Press, Now };
    TFrom from_ = TFrom::Unknown;
    QPointF pressCounted_;
    // The event before's.
    QPointF local_;
    QPointF counted_;
};
