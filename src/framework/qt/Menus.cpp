#include "Menus.h"

TPopupMenu::TPopupMenu(QObject* Owner) : QMenu(qobject_cast<QWidget*>(Owner)) {}

TMenuItem::TMenuItem(QObject* Owner) : QAction(Owner)
{
    if (auto* menu = qobject_cast<QMenu*>(Owner))
        menu->addAction(this);
    connect(this, &QAction::triggered, this, [this] { Click(); });
}

void TMenuItem::SetCaption(const QString& Caption)
{
    caption_ = Caption;
    const bool separator = Caption == QLatin1String("-");
    // Menus draw a separator's text beside its line: it has none.
    setText(separator ? QString() : Caption);
    setSeparator(separator);
}
