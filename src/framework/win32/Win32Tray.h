#pragma once
#include "Backend.h"

#include <string>

#include "SystemApi.h"

#include <shellapi.h>

// Shell_NotifyIconW, unless a test reads what the program passes instead.
extern BOOL(WINAPI* ShellNotifyIcon)(DWORD, PNOTIFYICONDATAW);

// The notification-area icon (Shell_NotifyIconW), added again when the taskbar restarts.
class TWin32Tray : public TTrayPeer
{
  public:
    explicit TWin32Tray(TTrayIcon& Tray);
    ~TWin32Tray() override;
    void SetIcon(const TBitmap& Picture) override;
    void SetHint(const std::string& Hint) override;
    void SetMenu(TPopupMenu*) override {}
    void SetShown(bool Shown) override;

    // A message from the shell about the icon; the taskbar came (back).
    void Notified(WPARAM Where, LPARAM Event);
    void TaskbarCreated();

  private:
    void Update(DWORD Command);
    void Add();
    void AskForVersion4();
    void MakeIcon();

    TTrayIcon& tray_;
    const TBitmap* picture_ = nullptr;
    HICON icon_ = nullptr;
    std::wstring hint_;
    // Whether the shell has the icon now.
    bool added_ = false;
    // The shell speaks version 4 (keyboard selection, the context menu's point); a shell
    // that refused it sends the bare mouse messages.
    bool version4_ = false;
    // A double click's second release is not a click of its own.
    bool doubleClicked_ = false;
    // When the last keyboard selection came, for the shell's second one of an Enter.
    bool keySelected_ = false;
    DWORD lastKeySelect_ = 0;
};
