#include "Win32Parts.h"

#include "DesktopScale.h"
#include "Forms.h"
#include "Menus.h"
#include "TrayIcon.h"
#include "Win32Backend.h"
#include "graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <windowsx.h>

#include <shellapi.h>

// ---- timers ----

bool TWin32Timer::Start(std::chrono::milliseconds Delay)
{
    Stop();
    TWin32Backend* backend = TWin32Backend::Instance();
    if (!backend)
        return false;
    id_ = backend->AddTimer(this);
    const auto ms =
        static_cast<UINT>(std::max<std::chrono::milliseconds::rep>(Delay.count(), USER_TIMER_MINIMUM));
    if (SetTimer(backend->ApplicationHandle(), id_, ms, nullptr) == 0) {
        backend->RemoveTimer(id_);
        id_ = 0;
        return false;
    }
    return true;
}

void TWin32Timer::Stop()
{
    if (id_ == 0)
        return;
    if (TWin32Backend* backend = TWin32Backend::Instance()) {
        KillTimer(backend->ApplicationHandle(), id_);
        backend->RemoveTimer(id_);
    }
    id_ = 0;
}

void TWin32Timer::Fire()
{
    Stop();
    fired_();
}

// ---- the tray icon ----

namespace
{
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
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_TRAY;
    data.hIcon = icon_;
    wcsncpy(data.szTip, hint_.c_str(), std::size(data.szTip) - 1);
    if (Shell_NotifyIconW(Command, &data))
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
    version4_ = Shell_NotifyIconW(NIM_SETVERSION, &data);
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

void TWin32Tray::SetVisible(bool Visible)
{
    visible_ = Visible;
    if (loaded_)
        Loaded();
}

void TWin32Tray::Loaded()
{
    loaded_ = true;
    if (visible_ && !added_)
        Add();
    else if (!visible_ && added_)
        Update(NIM_DELETE);
}

void TWin32Tray::TaskbarCreated()
{
    // A new taskbar has none of the old one's icons: ours is added anew. A taskbar also
    // announces itself without restarting (after a change of the screen's scale, for one), and
    // then still has ours: it is brought up to date where it is. (Taking it away and adding it
    // again at once left, under Wine with tint2, a new icon that never took a click in about
    // half the tries.)
    if (!visible_ || !loaded_)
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
    case NIN_KEYSELECT:
        tray_.Clicked(TMouseButton::mbLeft, DesktopFormPoint(at));
        break;
    // A right click, Shift+F10 or the menu key: the menu, at the point the shell gives.
    case WM_CONTEXTMENU:
        tray_.Clicked(TMouseButton::mbRight, DesktopFormPoint(at));
        break;
    default:
        break;
    }
}

// ---- menus ----

void TWin32Menu::Popup(TPoint Global)
{
    TWin32Backend* backend = TWin32Backend::Instance();
    if (!backend)
        return;
    HMENU menu = CreatePopupMenu();
    const auto& items = menu_.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->IsSeparator())
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING, i + 1, Wide(items[i]->Caption()).c_str());
    }
    HWND owner = owner_ ? owner_ : backend->ApplicationHandle();
    // The menu takes keys, and closes when the user clicks elsewhere, only while its owner is
    // in the foreground.
    SetForegroundWindow(owner);
    const POINT at = DesktopScreenPoint(Global);
    const auto chosen = static_cast<std::size_t>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    DestroyMenu(menu);
    if (chosen >= 1 && chosen <= items.size())
        items[chosen - 1]->Click();
}

// ---- text ----

HFONT MakeFont(const TFont& Font, int Scale)
{
    return CreateFontW(-Font.PixelSize() * Scale, 0, 0, 0, Font.Bold() ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, Wide(Font.Name()).c_str());
}

TWin32Text::TWin32Text() : dc_(CreateCompatibleDC(nullptr)) {}

TWin32Text::~TWin32Text()
{
    DeleteDC(dc_);
}

TSize TWin32Text::Measure(const TFont& Font, std::string_view Text)
{
    HFONT font = MakeFont(Font, 1);
    HGDIOBJ old = SelectObject(dc_, font);
    const std::wstring text = Wide(Text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.c_str(), int(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    SelectObject(dc_, old);
    DeleteObject(font);
    return {int(size.cx), int(metrics.tmHeight)};
}

void TWin32Text::Draw(TBitmap& Target, const TRect& Box, const TRect& Clip, int Scale, const TFont& Font,
                      std::string_view Text, TTextAlign Align)
{
    const TRect area =
        Box.Intersected(Clip).Intersected(TRect::FromSize(0, 0, Target.Width(), Target.Height()));
    if (area.IsEmpty())
        return;
    // The box's pixels go into a DIB section, the text is drawn over them, and the part
    // inside the clip comes back.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Box.Width();
    info.bmiHeader.biHeight = -Box.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section)
        return;
    auto* pixels = static_cast<std::uint32_t*>(bits);
    auto target = Target.Bits();
    for (int y = area.Top; y < area.Bottom; ++y)
        std::copy_n(target.data() + std::size_t(y) * Target.Width() + area.Left, area.Width(),
                    pixels + std::size_t(y - Box.Top) * Box.Width() + (area.Left - Box.Left));
    HGDIOBJ oldBitmap = SelectObject(dc_, section);
    HFONT font = MakeFont(Font, Scale);
    HGDIOBJ oldFont = SelectObject(dc_, font);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, static_cast<COLORREF>(Font.Color()));
    RECT r{0, 0, Box.Width(), Box.Height()};
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    format |= Align == TTextAlign::Left ? DT_LEFT : Align == TTextAlign::Right ? DT_RIGHT : DT_CENTER;
    const std::wstring text = Wide(Text);
    DrawTextW(dc_, text.c_str(), int(text.size()), &r, format);
    GdiFlush();
    for (int y = area.Top; y < area.Bottom; ++y) {
        const std::uint32_t* from = pixels + std::size_t(y - Box.Top) * Box.Width() + (area.Left - Box.Left);
        std::uint32_t* to = target.data() + std::size_t(y) * Target.Width() + area.Left;
        for (int x = 0; x < area.Width(); ++x)
            to[x] = 0xFF000000u | from[x]; // GDI leaves the top byte clear
    }
    SelectObject(dc_, oldFont);
    SelectObject(dc_, oldBitmap);
    DeleteObject(font);
    DeleteObject(section);
}
