/*
 * Fills a QMenu from a popup menu's items on first request and refills the same object on each
 * change, passing clicks back to the items.
 */
#include "QtMenu.h"

#include "MenuCatcher.h"
#include "Menus.h"

TQtMenu::TQtMenu(TPopupMenu& Menu, QWidget* Parent) : source_(Menu), parent_(Parent) {}

TQtMenu::~TQtMenu()
{
    delete menu_.data();
}

QMenu* TQtMenu::Menu()
{
    // Tested instead of menu_, which turns null when the parent window deletes the menu: after
    // that null is returned, and no second menu is made.
    if (!made_) {
        made_ = true;
        menu_ = new QMenu(parent_);
        ItemsChanged();
    }
    return menu_;
}

void TQtMenu::ItemsChanged()
{
    if (!menu_)
        return;
    // Clearing also deletes the old actions and their connections, which hold plain item pointers.
    menu_->clear();
    for (TMenuItem* item : source_.Items()) {
        // Menus draw a separator's text beside its line: it has none.
        if (item->IsSeparator()) {
            menu_->addSeparator();
            continue;
        }
        QAction* action = menu_->addAction(QString::fromStdString(item->Caption()));
        QObject::connect(action, &QAction::triggered, action,
                         [item] { CallFromPlatform([item] { item->Click(); }); });
    }
}

void TQtMenu::Popup(TPoint Global)
{
    if (QMenu* menu = Menu())
        TMenuCatcher::Popup(*menu, QPoint(Global.x, Global.y));
}

QMenu* TQtMenu::Of(const TPopupMenu* Menu)
{
    auto* peer = Menu ? dynamic_cast<TQtMenu*>(Menu->Peer()) : nullptr;
    return peer ? peer->Menu() : nullptr;
}
