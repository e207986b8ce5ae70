#include "QtMenu.h"

#include "Menus.h"

TQtMenu::TQtMenu(TPopupMenu& Menu, QWidget* Parent) : source_(Menu), menu_(Parent) {}

void TQtMenu::ItemsChanged()
{
    menu_.clear();
    for (TMenuItem* item : source_.Items()) {
        // Menus draw a separator's text beside its line: it has none.
        if (item->IsSeparator()) {
            menu_.addSeparator();
            continue;
        }
        QAction* action = menu_.addAction(QString::fromStdString(item->Caption()));
        QObject::connect(action, &QAction::triggered, action, [item] { item->Click(); });
    }
}

void TQtMenu::Popup(TPoint Global)
{
    menu_.popup(QPoint(Global.x, Global.y));
}

QMenu* TQtMenu::Of(const TPopupMenu* Menu)
{
    auto* peer = Menu ? dynamic_cast<TQtMenu*>(Menu->Peer()) : nullptr;
    return peer ? peer->Menu() : nullptr;
}
