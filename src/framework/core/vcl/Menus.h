#pragma once
// TPopupMenu and its TMenuItem entries.
#include "Backend.h"
#include "Classes.h"

#include <memory>
#include <string>
#include <vector>

class TMenuItem;

class TPopupMenu : public TComponent
{
  public:
    explicit TPopupMenu(TComponent* Owner);
    ~TPopupMenu() override;
    CLASS_INFO(TPopupMenu)

    [[nodiscard]] const std::vector<TMenuItem*>& Items() const { return items_; }
    // Opens the menu with its top-left at a point of the desktop.
    void Popup(TPoint Global);
    [[nodiscard]] TMenuPeer* Peer() const { return peer_.get(); }
    // Called just before the menu opens.
    [[nodiscard]] TNotifyEvent OnPopup() const { return onPopup_; }
    void SetOnPopup(TNotifyEvent Event) { onPopup_ = std::move(Event); }

  private:
    friend class TMenuItem;
    void ItemsChanged();

    std::vector<TMenuItem*> items_;
    std::unique_ptr<TMenuPeer> peer_;
    TNotifyEvent onPopup_;
};
REGISTER_CREATABLE_CLASS(TPopupMenu)

class TMenuItem : public TComponent
{
  public:
    // An item made inside a popup menu joins it, at the end.
    explicit TMenuItem(TComponent* Owner);
    ~TMenuItem() override;
    CLASS_INFO(TMenuItem)

    [[nodiscard]] const std::string& Caption() const { return caption_; }
    // "-" makes the item a separator: a plain line, with no text of its own.
    void SetCaption(const std::string& Caption);
    [[nodiscard]] bool IsSeparator() const { return caption_ == "-"; }
    [[nodiscard]] TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent Event) { onClick_ = std::move(Event); }
    void Click() { onClick_(this); }

  private:
    friend class TPopupMenu;
    TPopupMenu* menu_ = nullptr;
    std::string caption_;
    TNotifyEvent onClick_;
};
REGISTER_CREATABLE_CLASS(TMenuItem)
