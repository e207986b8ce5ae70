#pragma once
// TControl: what every visible component shares. Position and size, Align, Visible, parent
// and children, the mouse-down event, the popup menu that a right click opens, and painting
// into the form's back buffer.
#include "Classes.h"
#include "graphics/Scale.h"

#include <functional>
#include <string>
#include <vector>

class TBitmap;
class TForm;
class TPopupMenu;

// Where a control paints: the form's back buffer, in device pixels.
struct TPaintTarget {
    TBitmap& Bitmap;
    TScale Scale;
    TPoint Origin; // the control's top-left in the buffer
    TRect Clip;    // the part of the buffer that may be painted
};

class TControl : public TComponent
{
  public:
    // A control made by another control sits on it.
    explicit TControl(TComponent* Owner);
    ~TControl() override;

    CLASS_INFO(TControl)

    // A form's position counts from the primary monitor's top-left; a control's from its
    // parent's.
    [[nodiscard]] virtual int Left() const { return bounds_.Left; }
    virtual void SetLeft(int Left) { SetBounds(Left, Top(), Width(), Height()); }
    [[nodiscard]] virtual int Top() const { return bounds_.Top; }
    virtual void SetTop(int Top) { SetBounds(Left(), Top, Width(), Height()); }
    [[nodiscard]] int Width() const { return bounds_.Width(); }
    void SetWidth(int Width) { SetBounds(Left(), Top(), Width, Height()); }
    [[nodiscard]] int Height() const { return bounds_.Height(); }
    void SetHeight(int Height) { SetBounds(Left(), Top(), Width(), Height); }
    virtual void SetBounds(int Left, int Top, int Width, int Height);
    [[nodiscard]] bool Visible() const { return visible_; }
    virtual void SetVisible(bool Visible);
    [[nodiscard]] TAlign Align() const { return align_; }
    void SetAlign(TAlign Align);
    [[nodiscard]] TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* Menu) { popupMenu_ = Menu; }
    [[nodiscard]] TMouseEvent OnMouseDown() const { return onMouseDown_; }
    void SetOnMouseDown(TMouseEvent Event) { onMouseDown_ = std::move(Event); }

    [[nodiscard]] TControl* Parent() const { return parent_; }
    [[nodiscard]] const std::vector<TControl*>& Controls() const { return controls_; }
    // The menu a right click opens: the control's own, or else the nearest parent's.
    [[nodiscard]] TPopupMenu* ContextMenu() const;
    // The form this control sits on, or itself for a form.
    [[nodiscard]] virtual TForm* ParentForm() const;
    // Whether the control and every parent up to its form are visible.
    [[nodiscard]] bool Showing() const;
    // The control's rectangle in its form's client area.
    [[nodiscard]] TRect ClientRectInForm() const;

    // The deepest visible control at a point of this control's own area (this one where no
    // child is there), or nullptr off the control.
    [[nodiscard]] TControl* ControlAt(TPoint Point);
    // Whether the control takes a press of `Button`; one that does not leaves it to the
    // control under it.
    [[nodiscard]] virtual bool TakesPress(TMouseButton Button) const;
    // The pointer over the control, in its own coordinates. A press reaches the control that
    // takes it; moves and the release reach the control that took the press.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, TPoint At);
    virtual void MouseMove(TShiftState, TPoint) {}
    virtual void MouseUp(TMouseButton, TShiftState, TPoint) {}
    // The press the control took ended without a release.
    virtual void PressCancelled() {}

    // Paints the control, then its visible children over it.
    void PaintTree(const TPaintTarget& Target);
    // Has the control's area painted anew.
    void Invalidate();

    // What assistive technology reads as the control's name; empty where it has none.
    [[nodiscard]] virtual std::string AccessibleText() const;
    std::function<std::string()> OnAccessibleText;

  protected:
    // Paints the control itself into the target, inside `Target.Clip`.
    virtual void Paint(const TPaintTarget&) {}
    // Called after the size changed.
    virtual void Resized() {}
    // Called when the control or a parent was made visible.
    virtual void BecameVisible() {}
    friend class TForm;

  private:
    void FollowParentSize();
    void ParentResized();
    void NotifyBecameVisible();

    TControl* parent_ = nullptr;
    std::vector<TControl*> controls_;
    TRect bounds_;
    bool visible_ = true;
    TAlign align_ = alNone;
    TPopupMenu* popupMenu_ = nullptr;
    TMouseEvent onMouseDown_;
};

// From now on, assistive technology asking for the control's name or value gets `Text()`,
// worked out only when it asks.
void SetAccessibleText(TControl* Control, std::function<std::string()> Text);
// The controls under `Parent` that assistive technology reads (those with something to say,
// or a way to say it when asked), in the order they were made: its children 1, 2, ...
std::vector<TControl*> AccessibleControls(const TControl* Parent);
