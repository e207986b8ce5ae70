#include "Controls.h"

#include "Forms.h"
#include "Menus.h"

#include <QMouseEvent>

TControl::TControl(QObject* Owner) : QWidget(qobject_cast<QWidget*>(Owner)) {}

void TControl::SetVisible(bool Visible)
{
    visible_ = Visible;
    // A child follows its flag at once; a form is shown by the application.
    if (!isWindow())
        setVisible(Visible);
}

void TControl::SetAlign(Vcl::TAlign Align)
{
    align_ = Align;
    if (align_ == Vcl::alClient && parentWidget()) {
        parentWidget()->installEventFilter(this);
        FollowParentSize();
    }
}

void TControl::FollowParentSize()
{
    if (align_ == Vcl::alClient && parentWidget())
        setGeometry(parentWidget()->rect());
}

bool TControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        FollowParentSize();
    return QWidget::eventFilter(watched, event);
}

TForm* TControl::ParentForm() const
{
    return qobject_cast<TForm*>(window());
}

namespace
{
TMouseButton ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

TShiftState ToShiftState(const QMouseEvent& event)
{
    TShiftState shift = 0;
    const auto keys = event.modifiers();
    if (keys & Qt::ShiftModifier)
        shift |= ssShift;
    if (keys & Qt::AltModifier)
        shift |= ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ssCtrl;
    const auto buttons = event.buttons();
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}
} // namespace

TPopupMenu* TControl::ContextMenu() const
{
    for (const QWidget* w = this; w; w = w->parentWidget())
        if (const auto* control = qobject_cast<const TControl*>(w); control && control->popupMenu_)
            return control->popupMenu_;
    return nullptr;
}

void TControl::mousePressEvent(QMouseEvent* event)
{
    if (!onMouseDown_ && !ContextMenu()) {
        event->ignore(); // let the control underneath have it
        return;
    }
    TForm* form = ParentForm();
    if (form)
        form->PointerPressed(event->button(), event->globalPosition().toPoint());
    const QPoint at = event->position().toPoint();
    onMouseDown_(this, ToMouseButton(event->button()), ToShiftState(*event), at.x(), at.y());
}

void TControl::mouseMoveEvent(QMouseEvent* event)
{
    if (TForm* form = ParentForm())
        form->PointerMoved(event->globalPosition().toPoint());
}

void TControl::mouseReleaseEvent(QMouseEvent* event)
{
    TForm* form = ParentForm();
    const bool wasClick = form ? form->PointerReleased(event->button()) : true;
    // A right click that did not turn into a drag opens the menu where it happened.
    if (TPopupMenu* menu = ContextMenu(); wasClick && event->button() == Qt::RightButton && menu)
        menu->Popup(event->globalPosition().toPoint());
}
