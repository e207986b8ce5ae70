/*
 * Keeps the tree of controls that sit on a form and does the work that runs along it. Changes of
 * size and visibility pass down to the children, while repaint requests, menus and positions are
 * worked out by climbing parent_. Painting goes through controls_ from first to last and hit
 * testing from last to first, so the control painted on top is also the one found first.
 * Coordinates stay in form pixels until PaintTree turns them into device pixels.
 */
#include "Controls.h"

#include "Forms.h"
#include "Menus.h"

#include <algorithm>

namespace
{
const TPropertyInfo ControlProperties[] = {
    Property<&TControl::SetLeft>("Left").Within(MinCoordinate, MaxCoordinate),
    Property<&TControl::SetTop>("Top").Within(MinCoordinate, MaxCoordinate),
    Property<&TControl::SetWidth>("Width").Within(0, MaxCoordinate),
    Property<&TControl::SetHeight>("Height").Within(0, MaxCoordinate),
    Property<&TControl::SetVisible>("Visible"),
    Property<&TControl::SetAlign>("Align"),
    Property<&TControl::SetPopupMenu>("PopupMenu"),
    Property<&TControl::SetOnMouseDown>("OnMouseDown"),
};
} // namespace

DEFINE_CLASS_INFO(TControl, TComponent, ControlProperties)

TControl::TControl(TComponent* Owner) : TComponent(Owner), parent_(dynamic_cast<TControl*>(Owner))
{
    if (parent_)
        parent_->controls_.push_back(this);
}

TControl::~TControl()
{
    // Children go after this part of their parent is gone: they must not reach back.
    for (TControl* child : controls_)
        child->parent_ = nullptr;
    // Still set only when the control goes before its parent does; a dying parent has cleared it
    // already.
    if (parent_) {
        auto& siblings = parent_->controls_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_->Invalidate();
    }
}

void TControl::SetBounds(int Left, int Top, int Width, int Height)
{
    const TRect bounds = TRect::FromSize(Left, Top, std::max(0, Width), std::max(0, Height));
    if (bounds == bounds_)
        return;
    const bool resized = bounds.Width() != bounds_.Width() || bounds.Height() != bounds_.Height();
    // Two calls are needed: this one covers the area being left, the one at the end the area taken
    // up.
    Invalidate();
    bounds_ = bounds;
    if (resized) {
        Resized();
        // Children hear of a change of size only, since their positions count from this control
        // and a move carries them along.
        for (TControl* child : controls_)
            child->ParentResized();
    }
    Invalidate();
}

void TControl::SetVisible(bool Visible)
{
    if (Visible == visible_)
        return;
    visible_ = Visible;
    if (Visible)
        NotifyBecameVisible();
    // The parent is asked because a control just hidden no longer counts as Showing, so its own
    // Invalidate would do nothing and leave its picture on screen.
    if (parent_)
        parent_->Invalidate();
}

void TControl::NotifyBecameVisible()
{
    BecameVisible();
    // A hidden child stops the descent: nothing beneath it has come into view.
    for (TControl* child : controls_)
        if (child->visible_)
            child->NotifyBecameVisible();
}

void TControl::SetAlign(TAlign Align)
{
    align_ = Align;
    FollowParentSize();
}

void TControl::ParentResized()
{
    FollowParentSize();
}

void TControl::FollowParentSize()
{
    // SetBounds returns early on equal bounds, so a child that already fills its parent costs
    // nothing; a real change travels on down to its own children.
    if (align_ == alClient && parent_)
        SetBounds(0, 0, parent_->Width(), parent_->Height());
}

TForm* TControl::ParentForm() const
{
    return parent_ ? parent_->ParentForm() : nullptr;
}

bool TControl::Showing() const
{
    const TForm* form = ParentForm();
    for (const TControl* c = this; c; c = c->parent_) {
        // Tested before visible_, so the form's own visibility does not count here. A control that
        // sits on no form climbs to the end and gets false.
        if (c == form)
            return true;
        if (!c->visible_)
            return false;
    }
    return false;
}

TRect TControl::ClientRectInForm() const
{
    TRect r = TRect::FromSize(0, 0, Width(), Height());
    // Stops short of the topmost control, whose position is on the desktop. A control at Left 5 on
    // a panel at Left 20 of the form comes out at 25.
    for (const TControl* c = this; c && c->parent_; c = c->parent_)
        r = r.Translated(c->bounds_.Left, c->bounds_.Top);
    return r;
}

TPopupMenu* TControl::ContextMenu() const
{
    for (const TControl* c = this; c; c = c->parent_)
        if (c->popupMenu_)
            return c->popupMenu_;
    return nullptr;
}

TControl* TControl::ControlAt(TPoint Point)
{
    // A child's part that sticks out of its parent cannot be hit, just as PaintTree clips it away.
    if (!TRect::FromSize(0, 0, Width(), Height()).Contains(Point))
        return nullptr;
    // The last made is on top.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* child = *it;
        if (!child->visible_)
            continue;
        if (TControl* found = child->ControlAt({Point.x - child->bounds_.Left, Point.y - child->bounds_.Top}))
            return found;
    }
    return this;
}

bool TControl::TakesPress(TMouseButton) const
{
    return static_cast<bool>(onMouseDown_) || ContextMenu() != nullptr;
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, TPoint At)
{
    onMouseDown_(this, Button, Shift, At.x, At.y);
}

void TControl::PaintTree(const TPaintTarget& Target)
{
    // Each control counts from its own snapped top-left, so that it comes out the same size at
    // a fractional scale wherever it lies.
    const TScale s = Target.Scale;
    // At scale 1.5 a Width of 3 gives Px(3) = (3 * 180 + 60) / 120 = 5 device pixels. Subtracting
    // snapped edges instead would give 4 at Left 1 (6 - 2) but 5 at Left 2 (8 - 3).
    const TRect area = TRect::FromSize(Target.Origin.x, Target.Origin.y, s.Px(Width()), s.Px(Height()));
    // The clip only shrinks on the way down, so a child never gets room outside its parents, and
    // an empty one skips the whole subtree.
    const TRect clip = Target.Clip.Intersected(area);
    if (clip.IsEmpty())
        return;
    Paint({Target.Bitmap, s, Target.Origin, clip});
    for (TControl* child : controls_)
        if (child->visible_)
            child->PaintTree(
                {Target.Bitmap,
                 s,
                 {Target.Origin.x + s.Px(child->bounds_.Left), Target.Origin.y + s.Px(child->bounds_.Top)},
                 clip});
}

void TControl::Invalidate()
{
    if (TForm* form = ParentForm(); form && Showing())
        form->InvalidateArea(ClientRectInForm());
}

std::string TControl::AccessibleText() const
{
    return OnAccessibleText ? OnAccessibleText() : std::string();
}

void SetAccessibleText(TControl* Control, std::function<std::string()> Text)
{
    Control->OnAccessibleText = std::move(Text);
}

namespace
{
void CollectAccessible(const TControl* Parent, std::vector<TControl*>& Found)
{
    for (TControl* child : Parent->Controls()) {
        // A control with a callback is listed even while its text is empty, so that the numbering
        // does not shift as texts come and go.
        if (!child->AccessibleText().empty() || child->OnAccessibleText)
            Found.push_back(child);
        CollectAccessible(child, Found);
    }
}
} // namespace

std::vector<TControl*> AccessibleControls(const TControl* Parent)
{
    std::vector<TControl*> found;
    CollectAccessible(Parent, found);
    return found;
}
