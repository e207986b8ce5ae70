// The framework's headers before the system's, whose macros would rename their functions.
#include "DesktopScale.h"

#include "Win32Backend.h"
#include "WinApi.h"

// The system's own functions, under their own names, from here on.
#undef GetSystemMetrics
#undef GetWindowRect

int FormPixelsGetSystemMetrics(int Index)
{
    switch (Index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CXMAXIMIZED:
    case SM_CYMAXIMIZED:
        // Sizes and places on the desktop: whole form pixels inside it.
        return ToFormPixels(GetSystemMetrics(Index));
    default:
        return GetSystemMetrics(Index);
    }
}

BOOL FormPixelsGetWindowRect(HWND Window, LPRECT Rect)
{
    RECT screen{};
    if (!Rect || !GetWindowRect(Window, &screen))
        return FALSE;
    // Every form pixel the window touches: a panel's edge stays outside the program's windows.
    const TPoint topLeft = DesktopFormPoint({screen.left, screen.top});
    const TPoint bottomRight = DesktopFormPoint({screen.right - 1, screen.bottom - 1});
    *Rect = {topLeft.x, topLeft.y, bottomRight.x + 1, bottomRight.y + 1};
    return TRUE;
}
