#include "QtTray.h"

#include "Forms.h"
#include "Icons.h"
#include "QtMenu.h"
#include "StatusNotifierItem.h"
#include "TrayIcon.h"

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

TQtTray::TQtTray(TTrayIcon& Tray) : tray_(Tray)
{
    item_ = new TStatusNotifierItem(this);
    item_->SetTitle(QString::fromStdString(Application->Title()));
    item_->OnActivate = [this] { Activated(QSystemTrayIcon::Trigger); };
    item_->OnContextMenu = [this](QPoint At) { Clicked(Qt::RightButton, At); };
    connect(item_, &TStatusNotifierItem::RegisteredChanged, this, &TQtTray::ChooseTray);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TQtTray::~TQtTray() = default;

void TQtTray::SetVisible(bool Visible)
{
    visible_ = Visible;
    // Shown once the layout is read, with its icon and menu in place.
    if (loaded_)
        ChooseTray();
}

void TQtTray::Loaded()
{
    loaded_ = true;
    item_->Start();
    ChooseTray();
}

void TQtTray::ChooseTray()
{
    const bool xembed = visible_ && !item_->Registered();
    if (xembed && !xembed_) {
        xembed_ = std::make_unique<QSystemTrayIcon>();
        xembed_->setIcon(icon_);
        xembed_->setToolTip(hint_);
        connect(xembed_.get(), &QSystemTrayIcon::activated, this, &TQtTray::Activated);
    }
    if (xembed_)
        xembed_->setVisible(xembed);
}

void TQtTray::SetIcon(std::span<const std::uint8_t> Picture)
{
    QImage picture;
    if (!picture.loadFromData(Picture.data(), int(Picture.size())))
        throw EInvalidGraphic("The icon \"" + tray_.IconName() + "\" is not a picture.");
    icon_ = IconInAllSizes(picture);
    item_->SetIcon(icon_);
    if (xembed_)
        xembed_->setIcon(icon_);
}

void TQtTray::SetHint(const std::string& Hint)
{
    hint_ = QString::fromStdString(Hint);
    item_->SetToolTip(hint_);
    if (xembed_)
        xembed_->setToolTip(hint_);
}

void TQtTray::SetMenu(TPopupMenu* Menu)
{
    item_->SetMenu([Menu] { return TQtMenu::Of(Menu); });
}

// A double click gives a Trigger and then a DoubleClick, which is not a second click.
void TQtTray::Activated(QSystemTrayIcon::ActivationReason Reason)
{
    if (Reason == QSystemTrayIcon::Trigger)
        Clicked(Qt::LeftButton, QCursor::pos());
    else if (Reason == QSystemTrayIcon::Context)
        Clicked(Qt::RightButton, QCursor::pos());
}

void TQtTray::Clicked(Qt::MouseButton Button, QPoint Global)
{
    if (Button == Qt::LeftButton)
        tray_.Clicked(TMouseButton::mbLeft, {Global.x(), Global.y()});
    else if (Button == Qt::RightButton)
        tray_.Clicked(TMouseButton::mbRight, {Global.x(), Global.y()});
}

bool TQtTray::eventFilter(QObject* watched, QEvent* event)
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
