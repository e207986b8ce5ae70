#include "Win32Tray.h"

#include "DesktopScale.h"
#include "SysUtils.h"
#include "TrayIcon.h"
#include "Win32Backend.h"

#include <cstring>
#include <vector>

#include <windowsx.h>

#include <shellapi.h>

// Where the icon's data goes: the shell, or a test that reads what the program asks of it.
BOOL(WINAPI* ShellNotifyIcon)(DWORD, PNOTIFYICONDATAW) = &Shell_NotifyIconW;

namespace
{
// Since Vista, a version-4 icon's tooltip is shown only when asked for with every add and
// change that carries it (NIF_SHOWTIP); Wine shows it anyway.
#ifndef NIF_SHOWTIP
constexpr UINT NIF_SHOWTIP = 0x00000080;
#endif
// For Enter the shell sends NIN_KEYSELECT twice, one right after the other (space sends it
// once): a second one this soon after the first is the same key press. A user's own second
// press of a key takes longer than this.
constexpr DWORD KeySelectEchoMs = 150;

// An icon from a BMP file held in memory: its pixels, with nothing masked out.
HICON IconFromBmp(std::span<const std::uint8_t> File)
{
    if (File.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || File[0] != 'B' || File[1] != 'M')
        return nullptr;
    BITMAPFILEHEADER header;
    std::memcpy(&header, File.data(), sizeof header);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(File.data() + sizeof header);
    if (header.bfOffBits >= File.size())
        return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, File.data() + header.bfOffBits, info,
                                    DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    const int w = info->bmiHeader.biWidth;
    const int h = std::abs(info->bmiHeader.biHeight);
    std::vector<std::uint8_t> none(std::size_t((w + 15) / 16 * 2) * h, 0);
    HBITMAP mask = CreateBitmap(w, h, 1, 1, none.data());
    ICONINFO parts{TRUE, 0, 0, mask, colour};
    HICON icon = colour && mask ? CreateIconIndirect(&parts) : nullptr;
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}
} // namespace

TWin32Tray::TWin32Tray(TTrayIcon& Tray) : tray_(Tray)
{
    if (TWin32Backend* backend = TWin32Backend::Instance())
        backend->SetTray(this);
}

TWin32Tray::~TWin32Tray()
{
    if (added_)
        Update(NIM_DELETE);
    if (TWin32Backend* backend = TWin32Backend::Instance())
        backend->SetTray(nullptr);
    if (icon_)
        DestroyIcon(icon_);
}

void TWin32Tray::Update(DWORD Command)
{
    TWin32Backend* backend = TWin32Backend::Instance();
    if (!backend)
        return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = backend->ApplicationHandle();
    data.uID = 1;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    data.uCallbackMessage = WM_TRAY;
    data.hIcon = icon_;
    wcsncpy(data.szTip, hint_.c_str(), std::size(data.szTip) - 1);
    if (ShellNotifyIcon(Command, &data))
        added_ = Command != NIM_DELETE;
}

// Version 4 must be asked for after every add: it lets the icon be worked from the keyboard
// (Win+B, the arrows, Enter or space, Shift+F10 or the menu key) and says where the menu goes.
void TWin32Tray::Add()
{
    Update(NIM_ADD);
    if (added_)
        AskForVersion4();
}

void TWin32Tray::AskForVersion4()
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = TWin32Backend::Instance()->ApplicationHandle();
    data.uID = 1;
    data.uVersion = NOTIFYICON_VERSION_4;
    version4_ = ShellNotifyIcon(NIM_SETVERSION, &data);
}

void TWin32Tray::SetIcon(std::span<const std::uint8_t> Picture)
{
    if (icon_)
        DestroyIcon(icon_);
    icon_ = IconFromBmp(Picture);
    if (!icon_)
        throw EInvalidGraphic("The icon \"" + tray_.IconName() + "\" is not a BMP picture.");
    if (added_)
        Update(NIM_MODIFY);
}

void TWin32Tray::SetHint(const std::string& Hint)
{
    hint_ = Wide(Hint);
    if (added_)
        Update(NIM_MODIFY);
}

void TWin32Tray::SetShown(bool Shown)
{
    if (Shown && !added_)
        Add();
    else if (!Shown && added_)
        Update(NIM_DELETE);
}

void TWin32Tray::TaskbarCreated()
{
    // A new taskbar has none of the old one's icons: ours is added anew. A taskbar also
    // announces itself without restarting (after a change of the screen's scale, for one), and
    // then still has ours: it is brought up to date where it is. (Taking it away and adding it
    // again at once left, under Wine with tint2, a new icon that never took a click in about
    // half the tries.)
    if (!tray_.Shown())
        return;
    added_ = false;
    Add();
    if (!added_) {
        Update(NIM_MODIFY);
        if (added_)
            AskForVersion4();
    }
}

void TWin32Tray::Notified(WPARAM Where, LPARAM Event)
{
    UINT event = LOWORD(Event);
    POINT at{GET_X_LPARAM(Where), GET_Y_LPARAM(Where)};
    if (!version4_) {
        // The old way: the bare mouse message, and the pointer is where it happened.
        event = UINT(Event);
        GetCursorPos(&at);
        if (event == WM_LBUTTONUP)
            event = NIN_SELECT;
        else if (event == WM_RBUTTONUP)
            event = WM_CONTEXTMENU;
    }
    switch (event) {
    case WM_LBUTTONDOWN:
        doubleClicked_ = false;
        break;
    // A double click toggles once: its second release is not a click of its own.
    case WM_LBUTTONDBLCLK:
        doubleClicked_ = true;
        break;
    case NIN_SELECT:
        if (!doubleClicked_)
            tray_.Clicked(TMouseButton::mbLeft, DesktopFormPoint(at));
        doubleClicked_ = false;
        break;
    case NIN_KEYSELECT: {
        const DWORD now = GetTickCount();
        const bool echo = keySelected_ && now - lastKeySelect_ < KeySelectEchoMs;
        keySelected_ = true;
        lastKeySelect_ = now;
        if (!echo)
            tray_.Clicked(TMouseButton::mbLeft, DesktopFormPoint(at));
        break;
    }
    // A right click, Shift+F10 or the menu key: the menu, at the point the shell gives.
    case WM_CONTEXTMENU:
        tray_.Clicked(TMouseButton::mbRight, DesktopFormPoint(at));
        break;
    default:
        break;
    }
}
