#include "TrayIcon.h"

#include "Forms.h"
#include "Icons.h"
#include "Menus.h"
#include "SysUtils.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

TTrayIcon::TTrayIcon(QObject* Owner) : QSystemTrayIcon(Owner)
{
    setToolTip(Application->Title());
    connect(this, &QSystemTrayIcon::activated, this, &TTrayIcon::Activated);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

void TTrayIcon::SetVisible(bool Visible)
{
    visible_ = Visible;
    // Shown once the layout is read, with its icon and menu in place.
    if (loaded_)
        setVisible(Visible);
}

void TTrayIcon::Loaded()
{
    loaded_ = true;
    setVisible(visible_);
}

void TTrayIcon::SetIcon(const QString& Name)
{
    QImage picture;
    if (!picture.load(QStringLiteral(":/pictures/") + Name))
        throw EInvalidGraphic(
            QStringLiteral("The icon \"%1\" is not among the program's resources.").arg(Name));
    setIcon(IconInAllSizes(picture));
    iconName_ = Name;
}

void TTrayIcon::SetPopupMenu(TPopupMenu* Menu)
{
    popupMenu_ = Menu;
    setContextMenu(Menu);
}

// From a tray that reports clicks itself (a StatusNotifierItem host): Activate is a click,
// ContextMenu asks for the menu. A double click gives a Trigger and then a DoubleClick,
// which is not a second click.
void TTrayIcon::Activated(QSystemTrayIcon::ActivationReason Reason)
{
    if (Reason == QSystemTrayIcon::Trigger)
        Clicked(Qt::LeftButton, QCursor::pos());
    else if (Reason == QSystemTrayIcon::Context)
        Clicked(Qt::RightButton, QCursor::pos());
}

void TTrayIcon::Clicked(Qt::MouseButton Button, QPoint Global)
{
    if (Button == Qt::LeftButton)
        onClick_(this);
    else if (Button == Qt::RightButton && popupMenu_)
        popupMenu_->Popup(Global);
}

bool TTrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    // The toolkit's XEmbed icon: a top-level widget of its own, of a class it does not
    // publish. The program has one tray icon.
    auto* icon = qobject_cast<QWidget*>(watched);
    if (!icon || qstrcmp(icon->metaObject()->className(), "QSystemTrayIconSys") != 0)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress)
        click_.Press(mouse->button());
    else if (type == QEvent::MouseButtonDblClick)
        click_.DoubleClick();
    else if (const Qt::MouseButton button =
                 click_.Release(mouse->button(), icon->rect().contains(mouse->position().toPoint()));
             button != Qt::NoButton)
        Clicked(button, mouse->globalPosition().toPoint());
    return true;
}
