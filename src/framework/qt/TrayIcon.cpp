/*
 * Keeps one tray icon in two possible forms, a StatusNotifierItem and a QSystemTrayIcon, and shows
 * the second only while the first is not registered. The picture and hint are stored here and
 * handed to both, so that the second can be made late with the current look. Clicks from the item,
 * from the toolkit's signal and from the event filter all end in Clicked.
 */
#include "TrayIcon.h"

#include "Forms.h"
#include "Icons.h"
#include "Menus.h"
#include "StatusNotifierItem.h"
#include "SysUtils.h"

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

TTrayIcon::TTrayIcon(QObject* Owner) : QObject(Owner), hint_(Application->Title())
{
    item_ = new TStatusNotifierItem(this);
    item_->SetTitle(Application->Title());
    item_->SetToolTip(hint_);
    item_->OnActivate = [this] { Activated(QSystemTrayIcon::Trigger); };
    item_->OnContextMenu = [this](QPoint At) { Clicked(Qt::RightButton, At); };
    connect(item_, &TStatusNotifierItem::RegisteredChanged, this, &TTrayIcon::ChooseTray);
    // The filter sits on the application because the widget to be watched belongs to the toolkit,
    // which makes it later and gives no pointer to it.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TTrayIcon::~TTrayIcon() = default;

void TTrayIcon::SetVisible(bool Visible)
{
    visible_ = Visible;
    // Shown once the layout is read, with its icon and menu in place.
    if (loaded_)
        ChooseTray();
}

void TTrayIcon::Loaded()
{
    loaded_ = true;
    // Start comes first: once exported, the item counts as registered, so ChooseTray makes no
    // second icon while the watcher is being asked. If the export fails, no signal follows, and
    // the call below is what shows the XEmbed icon.
    item_->Start();
    ChooseTray();
}

void TTrayIcon::ChooseTray()
{
    const bool xembed = visible_ && !item_->Registered();
    // Made at the first need and then kept: later changes only hide or show it.
    if (xembed && !xembed_) {
        xembed_ = std::make_unique<QSystemTrayIcon>();
        xembed_->setIcon(icon_);
        xembed_->setToolTip(hint_);
        connect(xembed_.get(), &QSystemTrayIcon::activated, this, &TTrayIcon::Activated);
    }
    if (xembed_)
        xembed_->setVisible(xembed);
}

void TTrayIcon::SetIcon(const QString& Name)
{
    QImage picture;
    // Loading into a local picture first means that a failure leaves the old icon and name in
    // place.
    if (!picture.load(QStringLiteral(":/pictures/") + Name))
        throw EInvalidGraphic(
            QStringLiteral("The icon \"%1\" is not among the program's resources.").arg(Name));
    icon_ = IconInAllSizes(picture);
    iconName_ = Name;
    item_->SetIcon(icon_);
    if (xembed_)
        xembed_->setIcon(icon_);
}

void TTrayIcon::SetHint(const QString& Hint)
{
    hint_ = Hint;
    item_->SetToolTip(Hint);
    if (xembed_)
        xembed_->setToolTip(Hint);
}

void TTrayIcon::SetPopupMenu(TPopupMenu* Menu)
{
    popupMenu_ = Menu;
    item_->SetMenu(Menu);
}

// A double click gives a Trigger and then a DoubleClick, which is not a second click.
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
    // A double click comes as press, release, double click, release. The first release matches the
    // press and clicks; the double click clears the stored button, so the second release gives
    // NoButton.
    if (type == QEvent::MouseButtonPress)
        click_.Press(mouse->button());
    else if (type == QEvent::MouseButtonDblClick)
        click_.DoubleClick();
    else if (const Qt::MouseButton button =
                 click_.Release(mouse->button(), icon->rect().contains(mouse->position().toPoint()));
             button != Qt::NoButton)
        Clicked(button, mouse->globalPosition().toPoint());
    // Consuming the event keeps it from the toolkit's own handler, which would otherwise report
    // the same click again through Activated.
    return true;
}
