#pragma once
// TTrayIcon: the program's icon in the desktop's notification area.
#include "Backend.h"
#include "Classes.h"
#include "graphics/Bitmap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class TPopupMenu;

class TTrayIcon : public TComponent
{
  public:
    // The hint starts as the application's title.
    explicit TTrayIcon(TComponent* Owner);
    ~TTrayIcon() override;
    CLASS_INFO(TTrayIcon)

    [[nodiscard]] bool Visible() const { return visible_; }
    void SetVisible(bool Visible);
    // Whether the icon is on show: visible, and its layout read.
    [[nodiscard]] bool Shown() const { return visible_ && loaded_; }
    // A picture (BMP) among the program's resources, by its file name.
    [[nodiscard]] const std::string& IconName() const { return iconName_; }
    void SetIcon(const std::string& Name);
    // The picture, read from its file; nullptr until one is set.
    [[nodiscard]] const TBitmap* Icon() const { return icon_.get(); }
    [[nodiscard]] const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& Hint);
    [[nodiscard]] TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* Menu);
    [[nodiscard]] TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent Event) { onClick_ = std::move(Event); }
    [[nodiscard]] TTrayPeer* Peer() const { return peer_.get(); }

    void Loaded() override;

    // What the tray reports: a click of a button on the icon, the pointer at `Global`. The
    // left button clicks; the right one opens the popup menu there.
    void Clicked(TMouseButton Button, TPoint Global);

  private:
    bool visible_ = false;
    bool loaded_ = false;
    std::string iconName_;
    std::unique_ptr<TBitmap> icon_;
    std::string hint_;
    TPopupMenu* popupMenu_ = nullptr;
    TNotifyEvent onClick_;
    std::unique_ptr<TTrayPeer> peer_;
};
REGISTER_CREATABLE_CLASS(TTrayIcon)
