// tray_keys: what the shell sends a version-4 notification icon when the user works it from the
// keyboard. Wine's tray takes no keys, so the end-to-end tests send them with this.
//   tray_keys enter          Enter on the icon (NIN_KEYSELECT twice, as the shell sends it)
//   tray_keys space          space on the icon (NIN_KEYSELECT once)
//   tray_keys menu X Y       Shift+F10 or the menu key, the icon at (X, Y) (WM_CONTEXTMENU)
// The program's icon is icon 1 of its application window (class "TApplication"), with the
// callback message it gave when it added the icon (WM_APP + 1).
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const HWND owner = FindWindowW(L"TApplication", nullptr);
    if (!owner || argc < 2)
        return 1;
    const UINT callback = WM_APP + 1;
    const WORD icon = 1;
    const bool enter = std::strcmp(argv[1], "enter") == 0;
    if (enter || std::strcmp(argv[1], "space") == 0) {
        for (int i = 0; i < (enter ? 2 : 1); ++i)
            if (!PostMessageW(owner, callback, 0, MAKELPARAM(NIN_KEYSELECT, icon)))
                return 1;
        return 0;
    }
    if (std::strcmp(argv[1], "menu") == 0 && argc == 4) {
        const WPARAM at = MAKEWPARAM(std::atoi(argv[2]), std::atoi(argv[3]));
        return PostMessageW(owner, callback, at, MAKELPARAM(WM_CONTEXTMENU, icon)) ? 0 : 1;
    }
    return 1;
}
