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

class TPointerPress
{
  public:
    // ---- the control that has the press ----
    [[nodiscard]] TControl* Control() const { return control_; }
    [[nodiscard]] TMouseButton Button() const { return button_; }

    enum class TDown {
        Begin,           // a new press: route it to the control under the pointer
        Ignore,          // another button while the press's own is held: nobody gets it
        CancelThenBegin, // the press under way lost its release: cancel it, then begin anew
    };
    [[nodiscard]] TDown Down(TMouseButton Pressed, TShiftState Held) const;
    void Begin(TControl* Control, TMouseButton Pressed);
    // Whether a move with these buttons held belongs to the press; false: its button is up
    // and its release went elsewhere.
    [[nodiscard]] bool StillHeld(TShiftState Held) const;
    // Whether the release of this button ends the press.
    [[nodiscard]] bool EndedBy(TMouseButton Released) const { return control_ && Released == button_; }
    // The press is over (released, or cancelled).
    void End() { control_ = nullptr; }

    // ---- the window's move ----
    // The control's press may move the window: the pointer and the window where it began,
    // and the same in the window system's pixels where it tells them.
    void NoteDragStart(TPoint Pointer, TPoint Window, std::optional<TSystemPlaces> System = std::nullopt);
    [[nodiscard]] const std::optional<TSystemPlaces>& SystemPlacesAtPress() const
    {
        return drag_.systemAtPress;
    }
    // The control asks for the window to move with the pointer; false where no press of the
    // control is under way to carry it.
    bool RequestMove();
    struct TStep {
        enum class TKind { Nothing, HandToSystem, MoveTo } Kind = TKind::Nothing;
        TPoint To; // where the window's top-left follows the pointer to
    };
    // The pointer moved to `Pointer`: what the window does.
    [[nodiscard]] TStep Moved(TPoint Pointer, int DragDistance);
    // The window manager has the pointer now: the release goes to it.
    void HandedToSystem();
    // The window manager would not move it: the form does, until the release.
    void MovingByHand() { drag_.byHand = true; }
    [[nodiscard]] bool ByHand() const { return drag_.byHand; }
    struct TRelease {
        bool Click;  // released without having become a drag
        bool ByHand; // the form moved the window: it snaps now
    };
    // The press's button was released, or the press cancelled.
    TRelease Released();

  private:
    TControl* control_ = nullptr;
    TMouseButton button_{};
    struct Drag {
        bool active = false;
        TPoint pointerAtPress;
        TPoint windowAtPress;
        std::optional<TSystemPlaces> systemAtPress;
        bool moveRequested = false;
        bool dragging = false;
        bool byHand = false;
    } drag_;
};
