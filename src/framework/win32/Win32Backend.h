#pragma once
// The framework's back end on the plain Windows API: user32, gdi32 and shell32.
#include "Backend.h"
#include "DesktopScale.h"

#include <map>
#include <string>

#include "SystemApi.h"

// UTF-8 to the system's UTF-16 and back.
std::wstring Wide(std::string_view Text);
std::string Narrow(const wchar_t* Text);

class TWin32Timer;
class TWin32Tray;

class TWin32Backend : public TBackend
{
  public:
    TWin32Backend();
    ~TWin32Backend() override;

    std::unique_ptr<TWindowPeer> CreateWindowPeer(TForm& Form) override;
    std::unique_ptr<TTimerPeer> CreateTimerPeer(std::function<void()> Fired) override;
    std::unique_ptr<TTrayPeer> CreateTrayPeer(TTrayIcon& Tray) override;
    std::unique_ptr<TMenuPeer> CreateMenuPeer(TPopupMenu& Menu, TWindowPeer* Over) override;
    TTextRenderer& Text() override;

    std::vector<TMonitor> Monitors() override;
    void ForgetDesktop() override { screenMonitors_.clear(); }
    std::optional<bool> PointerButtonsHeld() override;
    int DragDistance() override;
    TColor SystemColor(TColor Color) override;

    HWND ApplicationHandle() override { return application_; }
    void SetTitle(const std::string& Title) override;
    void Run() override;
    void Quit() override;
    void ShowMessage(const std::string& Title, const std::string& Text) override;

    // The application's hidden window, which also takes the timers' and the tray's messages.
    static TWin32Backend* Instance() { return instance_; }
    UINT_PTR AddTimer(TWin32Timer* Timer);
    void RemoveTimer(UINT_PTR Id);
    void SetTray(TWin32Tray* Tray) { tray_ = Tray; }
    // The monitors in screen pixels with their scales, kept until the desktop changes.
    const std::vector<TScreenMonitor>& ScreenMonitors();

  private:
    static LRESULT CALLBACK ApplicationProc(HWND Window, UINT Message, WPARAM W, LPARAM L);

    static TWin32Backend* instance_;
    HWND application_ = nullptr;
    UINT taskbarCreated_ = 0;
    std::map<UINT_PTR, TWin32Timer*> timers_;
    UINT_PTR nextTimer_ = 1;
    TWin32Tray* tray_ = nullptr;
    std::vector<TScreenMonitor> screenMonitors_;
    std::unique_ptr<TTextRenderer> text_;
};

// A point of the screen on the desktop of form pixels, and back (see DesktopScale.h).
TPoint DesktopFormPoint(POINT Screen);
POINT DesktopScreenPoint(TPoint Form);

// The tray's messages to the application's window.
constexpr UINT WM_TRAY = WM_APP + 1;
