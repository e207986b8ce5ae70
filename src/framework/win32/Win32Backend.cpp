/*
 * Runs the program's message loop and makes the Windows counterparts of the framework's windows,
 * timers, tray icon and menus. A hidden window created in the constructor receives the timers' and
 * the tray's messages, and its procedure finds the back end through a static pointer and passes
 * them on. The list of monitors is read on first use and serves the point conversions until
 * ForgetDesktop clears it.
 */
#include "Win32Backend.h"

#include <algorithm>

#include "DesktopScale.h"
#include "Forms.h"
#include "Menus.h"
#include "Win32Menu.h"
#include "Win32Text.h"
#include "Win32Timer.h"
#include "Win32Tray.h"
#include "Win32Window.h"

// Null before the constructor and after the destructor; the window procedure and the free
// functions below check for that.
TWin32Backend* TWin32Backend::instance_ = nullptr;

std::wstring Wide(std::string_view Text)
{
    // The system's function treats a length of 0 as an error, so an empty text is answered here.
    if (Text.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, Text.data(), int(Text.size()), nullptr, 0);
    std::wstring wide(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text.data(), int(Text.size()), wide.data(), n);
    return wide;
}

std::string Narrow(const wchar_t* Text)
{
    // A length of -1 means up to the terminating zero, which is counted: "abc" gives 4 and the
    // string gets 3 characters. The second call writes that zero onto the string's own terminator.
    // A failure gives n = 0 and an empty string.
    const int n = WideCharToMultiByte(CP_UTF8, 0, Text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(std::size_t(n > 0 ? n - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text, -1, narrow.data(), n, nullptr, nullptr);
    return narrow;
}

std::unique_ptr<TBackend> CreatePlatformBackend()
{
    return std::make_unique<TWin32Backend>();
}

TWin32Backend::TWin32Backend()
{
    // Set before the window is created, since CreateWindowExW already sends messages to
    // ApplicationProc.
    instance_ = this;
    WNDCLASSW type{};
    type.lpfnWndProc = &ApplicationProc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = L"TApplication";
    RegisterClassW(&type);
    // The application's own window: real, and never shown.
    application_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"TApplication", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                   nullptr, type.hInstance, nullptr);
    // The system assigns this message's number at run time. It is 0 on failure, which
    // ApplicationProc must not take for a match.
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    RegisterWindowClass();
}

TWin32Backend::~TWin32Backend()
{
    // The window goes while instance_ is still set, as its last messages pass through
    // ApplicationProc too.
    DestroyWindow(application_);
    instance_ = nullptr;
}

LRESULT CALLBACK TWin32Backend::ApplicationProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    TWin32Backend* self = instance_;
    if (self && Message == WM_TIMER) {
        // A WM_TIMER can still arrive after its timer was removed; its number is then not found
        // and nothing fires.
        if (const auto it = self->timers_.find(W); it != self->timers_.end())
            it->second->Fire();
        return 0;
    }
    if (self && Message == WM_TRAY) {
        if (self->tray_)
            CallFromPlatform([&] { self->tray_->Notified(W, L); });
        return 0;
    }
    if (Message == WM_CLOSE) {
        // Closing the application's window closes the program as its main form does (a task
        // manager or a window manager's close asks the hidden window too), never the window
        // alone, which the tray icon answers to.
        CallFromPlatform([] {
            if (TForm* main = Application->MainForm())
                main->Close();
        });
        return 0;
    }
    if (self && Message == self->taskbarCreated_ && self->taskbarCreated_ != 0) {
        if (self->tray_)
            CallFromPlatform([&] { self->tray_->TaskbarCreated(); });
        return 0;
    }
    return DefWindowProcW(Window, Message, W, L);
}

// Numbers count up from 1 and are not given out again, so a late message for a removed timer
// cannot reach a newer one. The map does not own the timer, which must be taken out with
// RemoveTimer before it goes.
UINT_PTR TWin32Backend::AddTimer(TWin32Timer* Timer)
{
    const UINT_PTR id = nextTimer_++;
    timers_[id] = Timer;
    return id;
}

void TWin32Backend::RemoveTimer(UINT_PTR Id)
{
    timers_.erase(Id);
}

std::unique_ptr<TWindowPeer> TWin32Backend::CreateWindowPeer(TForm& Form)
{
    return std::make_unique<TWin32Window>(Form);
}

std::unique_ptr<TTimerPeer> TWin32Backend::CreateTimerPeer(std::function<void()> Fired)
{
    return std::make_unique<TWin32Timer>(std::move(Fired));
}

std::unique_ptr<TTrayPeer> TWin32Backend::CreateTrayPeer(TTrayIcon& Tray)
{
    return std::make_unique<TWin32Tray>(Tray);
}

std::unique_ptr<TMenuPeer> TWin32Backend::CreateMenuPeer(TPopupMenu& Menu, TWindowPeer* Over)
{
    return std::make_unique<TWin32Menu>(Menu, Over ? Over->Handle() : nullptr);
}

TTextRenderer& TWin32Backend::Text()
{
    if (!text_)
        text_ = std::make_unique<TWin32Text>();
    return *text_;
}

// The reference is to the kept list itself: ForgetDesktop empties it for a caller still holding
// it. If the system reports no monitors, the next call asks again.
const std::vector<TScreenMonitor>& TWin32Backend::ScreenMonitors()
{
    if (screenMonitors_.empty())
        screenMonitors_ = ::ScreenMonitors();
    return screenMonitors_;
}

std::vector<TMonitor> TWin32Backend::Monitors()
{
    std::vector<TMonitor> monitors;
    for (const TScreenMonitor& m : ScreenMonitors())
        monitors.push_back({FormArea(m), FormWorkArea(m)});
    return monitors;
}

// Without a back end there is no list of monitors, and the primary scale is applied from 0, 0.
TPoint DesktopFormPoint(POINT Screen)
{
    if (TWin32Backend* backend = TWin32Backend::Instance())
        return ToDesktopFormPixels(Screen, backend->ScreenMonitors());
    return ToFormPixels(Screen);
}

POINT DesktopScreenPoint(TPoint Form)
{
    if (TWin32Backend* backend = TWin32Backend::Instance())
        return ToDesktopScreenPixels(Form, backend->ScreenMonitors());
    return {Form.x * DesktopScale(), Form.y * DesktopScale()};
}

std::optional<bool> TWin32Backend::PointerButtonsHeld()
{
    // The high bit says that a button is down now. The low bit, which can tell of an earlier
    // press, is masked out.
    return (GetAsyncKeyState(VK_LBUTTON) | GetAsyncKeyState(VK_RBUTTON) | GetAsyncKeyState(VK_MBUTTON)) &
           0x8000;
}

int TWin32Backend::DragDistance()
{
    // The system's distance is in screen pixels: 4 at scale 2 is 2. At least 1 is kept, as 4 at
    // scale 5 would give 0 and make any press a drag.
    return std::max(1, GetSystemMetrics(SM_CXDRAG) / DesktopScale());
}

TColor TWin32Backend::SystemColor(TColor Color)
{
    // Only the low byte is used as the system's colour index; higher bits are dropped.
    return static_cast<TColor>(GetSysColor(Color & 0xFF));
}

void TWin32Backend::SetTitle(const std::string& Title)
{
    SetWindowTextW(application_, Wide(Title).c_str());
}

void TWin32Backend::Run()
{
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, so the comparison with 0 ends the loop
    // on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void TWin32Backend::Quit()
{
    // Posts to the calling thread's queue, so it must be called on the thread that is in Run,
    // which returns once it takes the message.
    PostQuitMessage(0);
}

void TWin32Backend::ShowMessage(const std::string& Title, const std::string& Text)
{
    MessageBoxW(nullptr, Wide(Text).c_str(), Wide(Title).c_str(), MB_OK | MB_ICONERROR | MB_TOPMOST);
}
