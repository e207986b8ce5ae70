#include "Press.h"

#include <cstdlib>

namespace
{
TShiftState StateOf(TMouseButton Button)
{
    return Button == TMouseButton::mbLeft ? ssLeft : Button == TMouseButton::mbRight ? ssRight : ssMiddle;
}
} // namespace

TPointerPress::TDown TPointerPress::Down(TMouseButton Pressed, TShiftState Held) const
{
    if (!control_)
        return TDown::Begin;
    if (Pressed != button_ && (Held & StateOf(button_)) != 0)
        return TDown::Ignore;
    return TDown::CancelThenBegin;
}

void TPointerPress::Begin(TControl* Control, TMouseButton Pressed)
{
    control_ = Control;
    button_ = Pressed;
}

bool TPointerPress::StillHeld(TShiftState Held) const
{
    return (Held & StateOf(button_)) != 0;
}

void TPointerPress::NoteDragStart(TPoint Pointer, TPoint Window, std::optional<TSystemPlaces> System)
{
    drag_ = {};
    drag_.active = true;
    drag_.pointerAtPress = Pointer;
    drag_.windowAtPress = Window;
    drag_.systemAtPress = System;
}

bool TPointerPress::RequestMove()
{
    if (!drag_.active)
        return false;
    drag_.moveRequested = true;
    return true;
}

TPointerPress::TStep TPointerPress::Moved(TPoint Pointer, int DragDistance)
{
    if (!drag_.active || !drag_.moveRequested)
        return {};
    const TPoint delta{Pointer.x - drag_.pointerAtPress.x, Pointer.y - drag_.pointerAtPress.y};
    const TPoint followed{drag_.windowAtPress.x + delta.x, drag_.windowAtPress.y + delta.y};
    if (!drag_.dragging) {
        if (std::abs(delta.x) + std::abs(delta.y) < DragDistance)
            return {};
        drag_.dragging = true;
        return {TStep::TKind::HandToSystem, followed};
    }
    return {TStep::TKind::MoveTo, followed};
}

void TPointerPress::HandedToSystem()
{
    drag_ = {};
    control_ = nullptr;
}

TPointerPress::TRelease TPointerPress::Released()
{
    const TRelease release{!drag_.dragging, drag_.byHand};
    drag_ = {};
    return release;
}
