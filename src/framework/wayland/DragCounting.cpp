/*
 * Works out a dragged pointer's place from surface positions, learning from the events which
 * window place they are counted from.
 */
#include "DragCounting.h"

#include <cmath>

namespace
{
// Surface positions are fixed-point numbers with a 256th of a pixel.
bool Near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 0.05 && std::abs(a.y() - b.y()) < 0.05;
}
} // namespace

void TDragCounting::Pressed(QPointF Counted, QPointF Local)
{
    pressCounted_ = counted_ = Counted;
    local_ = Local;
}

QPointF TDragCounting::Place(QPointF Local, QPointF Counted, std::optional<QPointF> Step)
{
    const QPointF moved = Local - local_;
    const QPointF carried = Counted - counted_;
    local_ = Local;
    counted_ = Counted;
    // Unless the window's counted place changed, both ways give the same step. With a pointer step
    // of 8 and a window move of 5, a local change of 8 means Press, 3 means Now.
    if (from_ == TFrom::Unknown && Step && !Near(carried, {})) {
        if (Near(moved, *Step))
            from_ = TFrom::Press;
        else if (!Near(moved, {}) && Near(moved, *Step - carried))
            from_ = TFrom::Now;
    }
    const bool fromNow = from_ == TFrom::Now || (from_ == TFrom::Unknown && !Step);
    return (fromNow ? Counted : pressCounted_) + Local;
}
