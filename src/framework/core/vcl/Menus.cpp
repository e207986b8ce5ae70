/*
 * Keeps a popup menu, its items and the backend's menu peer in step. An item joins the menu that
 * owns it and leaves it when destroyed, and changes to items reach the peer through ItemsChanged.
 * Without a backend a menu has no peer, so uses of it are guarded.
 */
#include "Menus.h"

#include "Forms.h"

#include <algorithm>

namespace
{
const TPropertyInfo ItemProperties[] = {
    Property<&TMenuItem::SetCaption>("Caption"),
    Property<&TMenuItem::SetOnClick>("OnClick"),
};

const TPropertyInfo PopupMenuProperties[] = {
    Property<&TPopupMenu::SetOnPopup>("OnPopup"),
};
} // namespace

DEFINE_CREATABLE_CLASS_INFO(TPopupMenu, TComponent, PopupMenuProperties)

TPopupMenu::TPopupMenu(TComponent* Owner) : TComponent(Owner)
{
    if (TBackend* backend = Application->Backend()) {
        TForm* form = FormOf(this);
        peer_ = backend->CreateMenuPeer(*this, form ? form->Peer() : nullptr);
    }
}

TPopupMenu::~TPopupMenu()
{
    // An item destroyed later then skips the list that is gone.
    for (TMenuItem* item : items_)
        item->menu_ = nullptr;
}

void TPopupMenu::ItemsChanged()
{
    if (peer_)
        peer_->ItemsChanged();
}

void TPopupMenu::Popup(TPoint Global)
{
    // The handler runs first, so it can still change the items before the menu opens.
    onPopup_(this);
    if (peer_)
        peer_->Popup(Global);
}

DEFINE_CREATABLE_CLASS_INFO(TMenuItem, TComponent, ItemProperties)

TMenuItem::TMenuItem(TComponent* Owner) : TComponent(Owner), menu_(dynamic_cast<TPopupMenu*>(Owner))
{
    if (menu_) {
        menu_->items_.push_back(this);
        menu_->ItemsChanged();
    }
}

TMenuItem::~TMenuItem()
{
    if (menu_) {
        auto& items = menu_->items_;
        items.erase(std::remove(items.begin(), items.end(), this), items.end());
        menu_->ItemsChanged();
    }
}

void TMenuItem::SetCaption(const std::string& Caption)
{
    caption_ = Caption;
    if (menu_)
        menu_->ItemsChanged();
}
