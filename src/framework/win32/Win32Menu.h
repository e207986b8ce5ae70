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

// Keys reach an open menu only while one of the program's windows has the keyboard: once the
// menu is on screen, it takes it (the form may be hidden, or never active). The owner's window
// procedure hands these two messages here: WM_ENTERMENULOOP, which comes before the menu is on
// screen, and WM_FOCUS_MENU, which it posts to itself then.
constexpr UINT WM_FOCUS_MENU = WM_APP + 2;
void MenuLoopEntered(HWND Owner);
void FocusOpenMenu();
