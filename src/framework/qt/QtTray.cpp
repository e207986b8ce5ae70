/*
 * Keeps one tray icon in whichever kind of tray can show it. Picture and hint go to the
 * StatusNotifierItem and are also kept here, so that an XEmbed window made later starts with them.
 * Showing, hiding and a change of registration all lead to ChooseTray, and clicks from both kinds
 * end in Clicked.
 */
#include "QtTray.h"

#include "Forms.h"
#include "Icons.h"
#include "QtMenu.h"
#include "StatusNotifierItem.h"
#include "TrayIcon.h"
#include "XEmbedIcon.h"

#include <QCursor>

TQtTray::TQtTray(TTrayIcon& Tray) : tray_(Tray)
{
    item_ = new TStatusNotifierItem(this);
    item_->SetTitle(QString::fromStdString(Application->Title()));
    item_->OnActivate = [this] { Clicked(Qt::LeftButton, QCursor::pos()); };
    item_->OnContextMenu = [this](QPoint At) { Clicked(Qt::RightButton, At); };
    connect(item_, &TStatusNotifierItem::RegisteredChanged, this, &TQtTray::ChooseTray);
}

TQtTray::~TQtTray() = default;

void TQtTray::SetShown(bool Shown)
{
    // The item goes on the bus once the icon is first shown, with its picture and menu.
    if (Shown)
        item_->Start();
    // This reads tray_.Shown(), not the argument, so the tray icon's own state has to change
    // before the call.
    ChooseTray();
}

void TQtTray::ChooseTray()
{
    // Shown with no host gives true and a window is made; once the item registers it gives false
    // and the window goes.
    const bool xembed = tray_.Shown() && !item_->Registered();
    if (xembed && !xembed_) {
        xembed_ = std::make_unique<TXEmbedIcon>();
        xembed_->SetIcon(icon_);
        xembed_->setToolTip(hint_);
        xembed_->OnClick = [this](Qt::MouseButton Button, QPoint Global) { Clicked(Button, Global); };
        xembed_->Dock();
    } else if (!xembed) {
        // Gone from the tray with its window.
        xembed_.reset();
    }
}

QWidget* TQtTray::XEmbed() const
{
    return xembed_.get();
}

void TQtTray::SetIcon(const TBitmap& Picture)
{
    icon_ = IconInAllSizes(Picture);
    item_->SetIcon(icon_);
    if (xembed_)
        xembed_->SetIcon(icon_);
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
    // The menu is looked up at each request, so its QMenu is not made here.
    item_->SetMenu([Menu] { return TQtMenu::Of(Menu); });
}

void TQtTray::Clicked(Qt::MouseButton Button, QPoint Global)
{
    CallFromPlatform([&] {
        if (Button == Qt::LeftButton)
            tray_.Clicked(TMouseButton::mbLeft, {Global.x(), Global.y()});
        else if (Button == Qt::RightButton)
            tray_.Clicked(TMouseButton::mbRight, {Global.x(), Global.y()});
    });
}
