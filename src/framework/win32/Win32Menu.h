#pragma once
#include "Backend.h"

#include "SystemApi.h"

// A popup menu made from the menu's items each time it opens (TrackPopupMenu).
class TWin32Menu : public TMenuPeer
{
  public:
    // `Owner`: the window of the form the menu belongs to, which takes the keyboard while the
    // menu is open.
    TWin32Menu(TPopupMenu& Menu, HWND Owner) : menu_(Menu), owner_(Owner) {}
    void ItemsChanged() override {}
    void Popup(TPoint Global) override;

  private:
    TPopupMenu& menu_;
    HWND owner_;
};
