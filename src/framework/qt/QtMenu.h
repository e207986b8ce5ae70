#pragma once
// A popup menu on the toolkit's QMenu, rebuilt from the menu's items when they change.
#include "Backend.h"

#include <QMenu>
#include <QPointer>

class TPopupMenu;

class TQtMenu : public TMenuPeer
{
  public:
    TQtMenu(TPopupMenu& Menu, QWidget* Parent);
    ~TQtMenu() override;

    void ItemsChanged() override;
    void Popup(TPoint Global) override;
    // The toolkit's menu, made when first needed: a menu costs memory that most runs never
    // spend.
    [[nodiscard]] QMenu* Menu();

    // The toolkit's menu of a popup menu, where it has one.
    static QMenu* Of(const TPopupMenu* Menu);

  private:
    TPopupMenu& source_;
    QPointer<QWidget> parent_;
    // Owned, unless the window it opens over goes first and takes it along.
    QPointer<QMenu> menu_;
    bool made_ = false;
};
