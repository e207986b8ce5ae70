#pragma once
// The Windows back end's timers, tray icon, menus and text.
#include "Backend.h"
#include "Font.h"

#include <string>

#include "SystemApi.h"

// A one-shot timer on WM_TIMER: delivered during menus and window moves too, which run modal
// loops of their own.
class TWin32Timer : public TTimerPeer
{
  public:
    explicit TWin32Timer(std::function<void()> Fired) : fired_(std::move(Fired)) {}
    ~TWin32Timer() override { Stop(); }
    bool Start(std::chrono::milliseconds Delay) override;
    void Stop() override;
    void Fire();

  private:
    std::function<void()> fired_;
    UINT_PTR id_ = 0;
};

// The notification-area icon (Shell_NotifyIconW), added again when the taskbar restarts.
class TWin32Tray : public TTrayPeer
{
  public:
    explicit TWin32Tray(TTrayIcon& Tray);
    ~TWin32Tray() override;
    void SetIcon(std::span<const std::uint8_t> Picture) override;
    void SetHint(const std::string& Hint) override;
    void SetMenu(TPopupMenu*) override {}
    void SetVisible(bool Visible) override;
    void Loaded() override;

    // A message from the shell about the icon; the taskbar came (back).
    void Notified(WPARAM Where, LPARAM Event);
    void TaskbarCreated();

  private:
    void Update(DWORD Command);
    void Add();
    void AskForVersion4();

    TTrayIcon& tray_;
    HICON icon_ = nullptr;
    std::wstring hint_;
    bool visible_ = false;
    bool loaded_ = false;
    bool added_ = false;
    // The shell speaks version 4 (keyboard selection, the context menu's point); a shell
    // that refused it sends the bare mouse messages.
    bool version4_ = false;
    // A double click's second release is not a click of its own.
    bool doubleClicked_ = false;
};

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

// Text with GDI, in the layout's fonts.
class TWin32Text : public TTextRenderer
{
  public:
    TWin32Text();
    ~TWin32Text() override;
    TSize Measure(const TFont& Font, std::string_view Text) override;
    void Draw(TBitmap& Target, const TRect& Box, const TRect& Clip, int Scale, const TFont& Font,
              std::string_view Text, TTextAlign Align) override;

  private:
    HDC dc_;
};

HFONT MakeFont(const TFont& Font, int Scale);
