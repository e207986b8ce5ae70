// wine_tray_icons: where Wine's explorer reckons the tray icons it has docked in the desktop's
// panel are, one "X Y WIDTH HEIGHT" line per icon, in screen pixels. With "mend", each is first
// put back at the top-left of the panel's window that holds it, where the panel docks it.
//
// For the end-to-end tests under Wine with tint2: on a busy machine Wine sometimes takes a
// second notice of the icon's place, in the panel's coordinates, for one in the screen's, and
// reckons the icon 1892 pixels left of the screen and 1048 above it. Every click on the icon
// then lands outside it by Wine's reckoning and is dropped before it reaches the program. The
// tests compare this reckoning with the screen's and mend it, saying so.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

namespace
{

BOOL CALLBACK KeepIcon(HWND Window, LPARAM Icons)
{
    wchar_t name[64] = {};
    GetClassNameW(Window, name, 64);
    if (std::wcscmp(name, L"__winex11_tray_icon") == 0 && IsWindowVisible(Window))
        reinterpret_cast<std::vector<HWND>*>(Icons)->push_back(Window);
    return TRUE;
}

BOOL CALLBACK SearchTopLevel(HWND Window, LPARAM Icons)
{
    KeepIcon(Window, Icons);
    EnumChildWindows(Window, KeepIcon, Icons);
    return TRUE;
}

} // namespace

int main(int argc, char** argv)
{
    const bool mend = argc > 1 && std::strcmp(argv[1], "mend") == 0;
    std::vector<HWND> icons;
    EnumWindows(SearchTopLevel, reinterpret_cast<LPARAM>(&icons));
    for (const HWND icon : icons) {
        if (mend && GetParent(icon))
            SetWindowPos(icon, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT r{};
        GetWindowRect(icon, &r);
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    return 0;
}
