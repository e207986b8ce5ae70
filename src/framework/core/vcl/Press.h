#pragma once
// A press of the pointer on a form, from the press to its release, as decisions the form
// carries out: which control has the press, and whether it has become a move of the window.
//
// - A press belongs to the button that began it: only that button's release ends it. Another
//   button's press or release meanwhile reaches no control and ends nothing.
// - A press whose button is found up without its release having come (a window manager or
//   another program took the pointer), or that the system cancels, ends with no click.
// - A press whose control asked for a move moves the window once the pointer has gone the
//   drag distance: through the window manager where it will, or by the form itself. A press
//   that did not move is a click.
#include "Events.h"
#include "Types.h"

#include <optional>

class TControl;

// Where the pointer and the window are in the window system's own pixels (device pixels on
// X11), where it tells them: a window-manager move that follows a press starts from exactly
// where the pointer has gone since, at any scale.
struct TSystemPlaces {
    TPoint Pointer;
    TPoint Window;
};

// Where a press began: the pointer and the window's top-left on the desktop, and the same in
// the window system's pixels where it tells them.
struct TPressPlaces {
    TPoint Pointer;
    TPoint Window;
    std::optional<TSystemPlaces> System;
};

class TPointerPress
{
  public:
    enum class TPhase {
        Idle,          // no press of ours
        Pressed,       // a control has the press
        MoveAsked,     // ... and asked for the window to follow the pointer
        MovedBySystem, // the window manager moves the window: the release goes to it, not here
        MovedByHand,   // the form moves the window with the pointer until the release
    };
    [[nodiscard]] TPhase Phase() const { return phase_; }
    // The control that has the press; none while idle or once the window manager has it.
    [[nodiscard]] TControl* Control() const { return control_; }
    [[nodiscard]] TMouseButton Button() const { return button_; }
    [[nodiscard]] const TPressPlaces& Start() const { return start_; }

    // ---- decisions ----
    enum class TDown {
        Begin,           // a new press: route it to the control under the pointer
        Ignore,          // another button while the press's own is held: nobody gets it
        CancelThenBegin, // the press under way lost its release: cancel it, then begin anew
    };
    // What a button going down means.
    [[nodiscard]] TDown DecideDown(TMouseButton Pressed, TShiftState Held) const;
    // Whether a move with these buttons held belongs to the press; false: its button is up
    // and its release went elsewhere.
    [[nodiscard]] bool StillHeld(TShiftState Held) const;
    // Whether the release of this button ends the press.
    [[nodiscard]] bool EndedBy(TMouseButton Released) const { return control_ && Released == button_; }
    struct TStep {
        enum class TKind { Nothing, HandToSystem, MoveTo } Kind = TKind::Nothing;
        TPoint To; // where the window's top-left follows the pointer to
    };
    // The pointer moved to `Pointer`: what the window does. HandToSystem is answered with
    // HandedToSystem or MovingByHand.
    [[nodiscard]] TStep DecideMove(TPoint Pointer, int DragDistance) const;

    // ---- the way through ----
    // `Control` takes the press of `Pressed`, which began at `At`.
    void Begin(TControl* Control, TMouseButton Pressed, const TPressPlaces& At);
    // The control asks for the window to move with the pointer; false where no press of the
    // control is under way to carry it.
    bool AskMove();
    // The window manager has the pointer now: the release goes to it.
    void HandedToSystem();
    // The window manager would not move it: the form does, until the release.
    void MovingByHand();

    struct TRelease {
        TControl* Control = nullptr; // the control that had the press, if any
        bool Click = false;          // released without having become a drag
        bool ByHand = false;         // the form moved the window: it snaps now
    };
    // The one way out: the press's button was released, or the press was cancelled. Idle
    // afterwards.
    TRelease End();

  private:
    TPhase phase_ = TPhase::Idle;
    TControl* control_ = nullptr; // set exactly in Pressed, MoveAsked and MovedByHand
    TMouseButton button_{};
    TPressPlaces start_;
};
