#pragma once
// A popup menu on the toolkit's QMenu, rebuilt from the menu's items when they change.
#include "Backend.h"

#include <QMenu>

class TPopupMenu;

class TQtMenu : public TMenuPeer
{
  public:
    TQtMenu(TPopupMenu& Menu, QWidget* Parent);

    void ItemsChanged() override;
    void Popup(TPoint Global) override;
    [[nodiscard]] QMenu* Menu() { return &menu_; }

    // The toolkit's menu of a popup menu, where it has one.
    static QMenu* Of(const TPopupMenu* Menu);

  private:
    TPopupMenu& source_;
    QMenu menu_;
};
