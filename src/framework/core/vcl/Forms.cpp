#include "Forms.h"

#include "Layout.h"
#include "Menus.h"
#include "Monitors.h"
#include "Painting.h"
#include "Placement.h"
#include "Press.h"

#include <algorithm>
#include <cstdlib>

namespace
{
const TPropertyInfo FormProperties[] = {
    Property<&TForm::SetBorderStyle>("BorderStyle"),
    Property<&TForm::SetClientWidth>("ClientWidth").Within(0, MaxCoordinate),
    Property<&TForm::SetClientHeight>("ClientHeight").Within(0, MaxCoordinate),
    Property<&TForm::SetCaption>("Caption"),
    Property<&TForm::SetColor>("Color"),
    ObjectProperty<&TForm::Font>("Font"),
    Property<&TForm::SetFormStyle>("FormStyle"),
    Property<&TForm::SetScreenSnap>("ScreenSnap"),
    Property<&TForm::SetSnapBuffer>("SnapBuffer").Within(0, MaxCoordinate),
    Property<&TForm::SetOnCreate>("OnCreate"),
    Property<&TForm::SetOnShow>("OnShow"),
};
} // namespace

DEFINE_CLASS_INFO(TForm, TControl, FormProperties)

const TPublishedMembers& TForm::Published() const
{
    static const TPublishedMembers none{};
    return none;
}

TForm::TForm(TComponent* Owner) : TControl(Owner), font_(std::make_unique<TFont>())
{
    if (TBackend* backend = Application->Backend()) {
        peer_ = backend->CreateWindowPeer(*this);
        snapLater_ = backend->CreateTimerPeer([this] { SnapWhenButtonsAreUp(); });
        ApplyStyle();
    }
    font_->OnChange = [this] { Invalidate(); };
}

TForm::~TForm()
{
    press_.End(); // nothing the window reports while it goes reaches the controls
    snapLater_.reset();
    peer_.reset();
}

void TForm::SetBorderStyle(TFormBorderStyle Style)
{
    if (Style == borderStyle_)
        return;
    borderStyle_ = Style;
    ApplyStyle();
}

void TForm::SetFormStyle(TFormStyle Style)
{
    if (Style == formStyle_)
        return;
    formStyle_ = Style;
    ApplyStyle();
}

void TForm::ApplyStyle()
{
    if (peer_)
        peer_->SetStyle(borderStyle_ == bsNone, formStyle_ == fsStayOnTop);
}

void TForm::SetCaption(const std::string& Caption)
{
    caption_ = Caption;
    if (peer_)
        peer_->SetCaption(Caption);
}

void TForm::SetColor(TColor Color)
{
    color_ = Color;
    InvalidateArea(TRect::FromSize(0, 0, Width(), Height()));
}

// ---- position ----

int TForm::Left() const
{
    return TControl::Left() - PrimaryOrigin().x;
}

void TForm::SetLeft(int Left)
{
    SetBounds(Left, Top(), Width(), Height());
}

int TForm::Top() const
{
    return TControl::Top() - PrimaryOrigin().y;
}

void TForm::SetTop(int Top)
{
    SetBounds(Left(), Top, Width(), Height());
}

void TForm::SetBounds(int Left, int Top, int Width, int Height)
{
    // The program's coordinates put the primary monitor's top-left at (0, 0).
    const TPoint origin = PrimaryOrigin();
    TControl::SetBounds(Left + origin.x, Top + origin.y, Width, Height);
    if (peer_)
        peer_->SetBounds(TRect::FromSize(TControl::Left(), TControl::Top(), this->Width(), this->Height()));
}

void TForm::MoveWindow(TPoint TopLeft)
{
    const TPoint origin = PrimaryOrigin();
    SetBounds(TopLeft.x - origin.x, TopLeft.y - origin.y, Width(), Height());
}

TRect TForm::Frame() const
{
    return peer_ ? peer_->Frame() : TRect::FromSize(TControl::Left(), TControl::Top(), Width(), Height());
}

void TForm::WindowMoved(TPoint TopLeft)
{
    TControl::SetBounds(TopLeft.x, TopLeft.y, Width(), Height());
    // The work area it is in now, on the desktop as last read: dropped on another monitor, it is
    // that monitor's panels that it must keep clear of when they change.
    workArea_ = WorkAreaNear(Frame().Center());
    if (!screenSnap_ || !WindowShowing() || press_.Phase() == TPointerPress::TPhase::MovedByHand)
        return;
    // A window manager's move loop holds the pointer: snapping while it runs would fight it,
    // so the snap waits until the buttons are up.
    SnapWhenButtonsAreUp();
}

void TForm::WindowMoveEnded()
{
    if (snapLater_)
        snapLater_->Stop();
    if (screenSnap_ && WindowShowing())
        SnapToWorkArea();
}

void TForm::SnapWhenButtonsAreUp()
{
    TBackend* backend = Application->Backend();
    if (backend && backend->PointerButtonsHeld().value_or(false)) {
        if (snapLater_)
            snapLater_->Start(std::chrono::milliseconds(50));
        return;
    }
    if (screenSnap_ && WindowShowing())
        SnapToWorkArea();
}

void TForm::SnapToWorkArea()
{
    const TRect frame = Frame();
    const TRect area = WorkAreaNear(frame.Center());
    if (area.IsEmpty())
        return;
    if (const TPoint to = SnappedTopLeft(frame, area, snapBuffer_); to != frame.TopLeft())
        MoveWindow(to);
}

void TForm::KeepOutOfPanels(const TRect& Before)
{
    const TRect frame = Frame();
    if (const auto to = OutOfPanels(frame, WorkAreaNear(frame.Center()), Before))
        MoveWindow(*to);
}

void TForm::KeepOnScreen()
{
    const TRect frame = Frame();
    if (const auto to = BackOnScreen(frame, Monitors(), WorkAreaNear(frame.Center())))
        MoveWindow(*to);
}

void TForm::DesktopChanged()
{
    // The work area the window was in, as the desktop was before this change (a move below
    // reads the new one).
    const TRect before = workArea_;
    ForgetDesktop();
    KeepOnScreen();
    // A hidden window (taken off the screen from the tray) follows the same rules, so that it
    // comes back clear of a panel that grew meanwhile and on a screen that shrank.
    KeepOutOfPanels(before);
    workArea_ = WorkAreaNear(Frame().Center());
}

// ---- showing ----

void TForm::SetVisible(bool Visible)
{
    TControl::SetVisible(Visible);
    if (!peer_)
        return;
    if (Visible)
        peer_->Show();
    else
        peer_->Hide();
}

void TForm::WindowShown(bool Spontaneous)
{
    workArea_ = WorkAreaNear(Frame().Center());
    if (!Spontaneous)
        onShow_(this);
}

void TForm::Close()
{
    if (peer_)
        peer_->Hide();
    Application->FormClosed(this);
}

bool TForm::InTaskBar() const
{
    return Application->MainFormOnTaskBar() && Application->MainForm() == this;
}

HWND TForm::Handle()
{
    return peer_ ? peer_->Handle() : nullptr;
}

void TForm::AfterConstruction()
{
    // A failure while the form is made is a failure of start-up: it reaches the entry.
    onCreate_.Invoke(this);
}

void TForm::LoadLayout(const std::string& ResourceName)
{
    TLayoutReader(ResourceName).LoadInto(*this);
}

// ---- painting ----

void TForm::InvalidateArea(const TRect& Area)
{
    const TRect area = Area.Intersected(TRect::FromSize(0, 0, Width(), Height()));
    // A tick draws dozens of figures into the clock: one request to repaint is enough.
    if (area.IsEmpty() || dirty_.Contains(area))
        return;
    dirty_ = dirty_.United(area);
    if (peer_)
        peer_->Repaint(area);
}

const TBitmap& TForm::PaintBuffer(const TRect& Area)
{
    const TScale scale = peer_ ? peer_->Scale() : TScale::Whole(1);
    const int width = scale.Px(Width());
    const int height = scale.Px(Height());
    if (!buffer_ || bufferScale_ != scale || buffer_->Width() != width || buffer_->Height() != height) {
        buffer_ = std::make_unique<TBitmap>(width, height);
        bufferScale_ = scale;
        dirty_ = TRect::FromSize(0, 0, Width(), Height());
    }
    dirty_ = dirty_.United(Area).Intersected(TRect::FromSize(0, 0, Width(), Height()));
    if (dirty_.IsEmpty())
        return *buffer_;
    const TRect clip{scale.Px(dirty_.Left), scale.Px(dirty_.Top), scale.Px(dirty_.Right),
                     scale.Px(dirty_.Bottom)};
    dirty_ = {};
    FillRect(*buffer_, clip, color_);
    for (TControl* child : Controls())
        if (child->Visible())
            child->PaintTree({*buffer_,
                              scale,
                              {scale.Px(child->TControl::Left()), scale.Px(child->TControl::Top())},
                              clip});
    return *buffer_;
}

// ---- the pointer ----

// The rules of a press are TPointerPress's (Press.h); the form routes the pointer to the
// control that has the press and moves the window as the press decides.

void TForm::WindowMouseDown(TMouseButton Button, TShiftState Shift, TPoint At, TPoint Global)
{
    switch (press_.DecideDown(Button, Shift)) {
    case TPointerPress::TDown::Ignore:
        return;
    case TPointerPress::TDown::CancelThenBegin:
        WindowPressCancelled();
        break;
    case TPointerPress::TDown::Begin:
        break;
    }
    TControl* target = ControlAt(At);
    while (target && !target->TakesPress(Button))
        target = target->Parent();
    if (!target)
        return;
    press_.Begin(target, Button, {Global, Frame().TopLeft(), peer_ ? peer_->SystemPlaces() : std::nullopt});
    const TRect r = target->ClientRectInForm();
    target->MouseDown(Button, Shift, {At.x - r.Left, At.y - r.Top});
}

void TForm::WindowMouseMove(TShiftState Shift, TPoint At, TPoint Global)
{
    TControl* target = press_.Control();
    if (!target)
        return;
    if (!press_.StillHeld(Shift)) {
        WindowPressCancelled();
        return;
    }
    const TRect r = target->ClientRectInForm();
    target->MouseMove(Shift, {At.x - r.Left, At.y - r.Top});
    PointerMoved(Global);
}

void TForm::WindowMouseUp(TMouseButton Button, TShiftState Shift, TPoint At, TPoint Global)
{
    if (!press_.EndedBy(Button))
        return;
    const TPointerPress::TRelease release = EndPress();
    TControl* target = release.Control;
    const TRect r = target->ClientRectInForm();
    target->MouseUp(Button, Shift, {At.x - r.Left, At.y - r.Top});
    // A right click that did not turn into a drag opens the menu where it happened.
    if (TPopupMenu* menu = target->ContextMenu(); release.Click && Button == TMouseButton::mbRight && menu)
        menu->Popup(Global);
}

void TForm::WindowPressCancelled()
{
    if (!press_.Control())
        return;
    // A window moved by hand stays where the pointer left it, snapped as at a release.
    EndPress().Control->PressCancelled();
}

void TForm::BeginMove()
{
    // Asked with no press of ours under way: hand the pointer to the window manager now.
    if (!press_.AskMove() && peer_)
        peer_->StartSystemMoveNow();
}

void TForm::PointerMoved(TPoint Global)
{
    const int distance = Application->Backend() ? Application->Backend()->DragDistance() : 1;
    const TPointerPress::TStep step = press_.DecideMove(Global, distance);
    switch (step.Kind) {
    case TPointerPress::TStep::TKind::Nothing:
        return;
    case TPointerPress::TStep::TKind::HandToSystem:
        if (peer_ && peer_->StartSystemMove(press_.Button(), Global, step.To, press_.Start().System)) {
            press_.HandedToSystem(); // the release comes to the window manager, not here
            return;
        }
        press_.MovingByHand();
        break;
    case TPointerPress::TStep::TKind::MoveTo:
        break;
    }
    MoveWindow(step.To);
}

TPointerPress::TRelease TForm::EndPress()
{
    const TPointerPress::TRelease release = press_.End();
    if (release.ByHand && screenSnap_)
        SnapToWorkArea();
    return release;
}

TForm* FormOf(const TComponent* Component)
{
    for (TComponent* owner = Component ? Component->Owner() : nullptr; owner; owner = owner->Owner())
        if (auto* form = dynamic_cast<TForm*>(owner))
            return form;
    return nullptr;
}
