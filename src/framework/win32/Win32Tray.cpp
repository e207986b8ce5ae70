#include "Win32Tray.h"

#include "DesktopScale.h"
#include "SysUtils.h"
#include "TrayIcon.h"
#include "Win32Backend.h"
#include "graphics/IconPicture.h"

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

// The picture as an icon of `Side` pixels with its ground see-through: 32-bit colour with its
// own alpha, which the mask then leaves alone.
HICON IconOfSize(const TBitmap& Picture, int Side)
{
    const std::vector<std::uint32_t> pixels = IconPixels(Picture, Side);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Side;
    info.bmiHeader.biHeight = -Side; // top row first, as the pixels are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (colour && bits)
        std::memcpy(bits, pixels.data(), pixels.size() * sizeof pixels[0]);
    std::vector<std::uint8_t> none(std::size_t((Side + 15) / 16 * 2) * std::size_t(Side), 0);
    HBITMAP mask = CreateBitmap(Side, Side, 1, 1, none.data());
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

void TWin32Tray::SetIcon(const TBitmap& Picture)
{
    picture_ = &Picture;
    MakeIcon();
    if (added_)
        Update(NIM_MODIFY);
}

// At the size the shell shows small icons (16 pixels at 100 %, 24 at 150 %, 32 at 200 %):
// made from the picture at that size, not shrunk by the shell from a large one.
void TWin32Tray::MakeIcon()
{
    if (!picture_)
        return;
    if (icon_)
        DestroyIcon(icon_);
    icon_ = IconOfSize(*picture_, GetSystemMetrics(SM_CXSMICON));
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
    // then still has ours, which refuses the add: it is brought up to date where it is rather
    // than taken away and added again, which a tray may take as two icons in quick turn.
    if (!tray_.Shown())
        return;
    MakeIcon(); // a new scale, maybe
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
        // Timed from when the last one was handled: the second of a pair waits while the first
        // toggle runs, which may take longer than the gap (a first paint, a busy machine).
        const bool echo = keySelected_ && GetTickCount() - lastKeySelect_ < KeySelectEchoMs;
        if (!echo)
            tray_.Clicked(TMouseButton::mbLeft, DesktopFormPoint(at));
        keySelected_ = true;
        lastKeySelect_ = GetTickCount();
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
