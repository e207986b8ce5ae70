#include "Win32Menu.h"

#include "Menus.h"
#include "Win32Backend.h"

#include <cwchar>

namespace
{
// The popup menu window (class "#32768") that this thread has on screen, if any: never
// another program's menu.
HWND OpenMenuOfThisThread()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND Window, LPARAM Found) -> BOOL {
            wchar_t name[8] = {};
            if (GetClassNameW(Window, name, 8) && wcscmp(name, L"#32768") == 0 && IsWindowVisible(Window)) {
                *reinterpret_cast<HWND*>(Found) = Window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}
} // namespace

void MenuLoopEntered(HWND Owner)
{
    PostMessageW(Owner, WM_FOCUS_MENU, 0, 0);
}

void FocusOpenMenu()
{
    if (HWND menu = OpenMenuOfThisThread())
        SetForegroundWindow(menu);
}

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
        CallFromPlatform([&] { items[chosen - 1]->Click(); });
}
