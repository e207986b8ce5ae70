/*
 * Keeps the state of one pointer press: the const methods judge an event, and the others record
 * what the caller then did. DecideMove leaves the phase at MoveAsked when it answers HandToSystem,
 * so until the caller records the outcome the next move past the drag distance gets the same
 * answer.
 */
#include "Press.h"

#include <cstdlib>

TPointerPress::TDown TPointerPress::DecideDown(TMouseButton Pressed, TShiftState Held) const
{
    if (!control_)
        return TDown::Begin;
    // The press's own button going down again means that its release was lost, so it skips this
    // test and leads to a cancel.
    if (Pressed != button_ && (Held & ShiftStateOf(button_)) != 0)
        return TDown::Ignore;
    return TDown::CancelThenBegin;
}

bool TPointerPress::StillHeld(TShiftState Held) const
{
    return (Held & ShiftStateOf(button_)) != 0;
}

TPointerPress::TStep TPointerPress::DecideMove(TPoint Pointer, int DragDistance) const
{
    // Measured from the start of the press, not from the last move, so no error builds up. Pointer
    // from (100, 100) to (110, 105) with the window at (40, 30): delta (10, 5), window to (50,
    // 35).
    const TPoint delta{Pointer.x - start_.Pointer.x, Pointer.y - start_.Pointer.y};
    const TPoint followed{start_.Window.x + delta.x, start_.Window.y + delta.y};
    switch (phase_) {
    case TPhase::MoveAsked:
        if (std::abs(delta.x) + std::abs(delta.y) < DragDistance)
            return {};
        return {TStep::TKind::HandToSystem, followed};
    case TPhase::MovedByHand:
        return {TStep::TKind::MoveTo, followed};
    case TPhase::Idle:
    case TPhase::Pressed:
    case TPhase::MovedBySystem:
        break;
    }
    return {};
}

void TPointerPress::Begin(TControl* Control, TMouseButton Pressed, const TPressPlaces& At)
{
    phase_ = TPhase::Pressed;
    control_ = Control;
    button_ = Pressed;
    start_ = At;
}

bool TPointerPress::AskMove()
{
    switch (phase_) {
    case TPhase::Pressed:
        phase_ = TPhase::MoveAsked;
        return true;
    case TPhase::MoveAsked:
    case TPhase::MovedByHand:
        return true;
    case TPhase::Idle:
    case TPhase::MovedBySystem:
        break;
    }
    return false;
}

void TPointerPress::HandedToSystem()
{
    phase_ = TPhase::MovedBySystem;
    // With no control, EndedBy answers false and the next button down simply begins a new press.
    control_ = nullptr;
}

void TPointerPress::MovingByHand()
{
    phase_ = TPhase::MovedByHand;
}

TPointerPress::TRelease TPointerPress::End()
{
    // Taken before the reset below, which would wipe the answer.
    const TRelease release{control_, phase_ == TPhase::Pressed || phase_ == TPhase::MoveAsked,
                           phase_ == TPhase::MovedByHand};
    phase_ = TPhase::Idle;
    control_ = nullptr;
    return release;
}
