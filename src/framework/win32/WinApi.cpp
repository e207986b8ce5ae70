// The framework's headers before the system's, whose macros would rename their functions.
#include "DesktopScale.h"

#include "Monitors.h"
#include "Win32Backend.h"
#include "WinApi.h"

#include <cstring>
#include <vector>

// The system's own functions, under their own names, from here on.
#undef GetSystemMetrics
#undef GetWindowRect
#undef FindWindowA

namespace
{
// Stands for the taskbar where the system shows none: no shell at all, a shell still starting
// (a program started at sign-in may come first), or Wine, whose taskbar window stays hidden
// outside its own virtual desktop and is made only a moment after the program starts. It is
// the address of an object of the program's, never a window's handle, which has only 32
// significant bits. Only GetWindowRect below knows it; any other window function refuses it as an
// invalid handle.
const char workAreaTaskbar = 0;
HWND WorkAreaTaskbar()
{
    return reinterpret_cast<HWND>(const_cast<char*>(&workAreaTaskbar));
}
} // namespace

int FormPixelsGetSystemMetrics(int Index)
{
    switch (Index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        // The primary monitor in form pixels at its own scale now, as every other place on the
        // desktop is counted (the system's own figure is divided by the scale fixed at sign-in,
        // which docking or undocking since may have changed).
        const std::vector<TScreenMonitor> monitors = ScreenMonitors();
        if (monitors.empty())
            return ToFormPixels(GetSystemMetrics(Index));
        const TRect primary = FormArea(monitors.front());
        return Index == SM_CXSCREEN ? primary.Width() : primary.Height();
    }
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
    if (Window == WorkAreaTaskbar()) {
        // Already in form pixels, from the primary monitor's work area; that monitor's
        // top-left is (0, 0) on Windows.
        const TRect taskbar = TaskbarRect().value_or(TRect{});
        if (!Rect)
            return FALSE;
        *Rect = {taskbar.Left, taskbar.Top, taskbar.Right, taskbar.Bottom};
        return TRUE;
    }
    RECT screen{};
    if (!Rect || !GetWindowRect(Window, &screen))
        return FALSE;
    // Every form pixel the window touches: a panel's edge stays outside the program's windows.
    const TPoint topLeft = DesktopFormPoint({screen.left, screen.top});
    const TPoint bottomRight = DesktopFormPoint({screen.right - 1, screen.bottom - 1});
    *Rect = {topLeft.x, topLeft.y, bottomRight.x + 1, bottomRight.y + 1};
    return TRUE;
}

HWND TaskbarOrWorkAreaFindWindowA(LPCSTR ClassName, LPCSTR WindowName)
{
    const HWND found = FindWindowA(ClassName, WindowName);
    const bool taskbar = ClassName && std::strcmp(ClassName, "Shell_TrayWnd") == 0 && !WindowName;
    if (!taskbar)
        return found;
    // The taskbar as it is, where it is shown on the primary monitor; one on another monitor
    // (Windows 10 lets the user move it there) says nothing of where the primary's free corner
    // is, and its height would lift the window off it.
    const HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (found && IsWindowVisible(found) && MonitorFromWindow(found, MONITOR_DEFAULTTONULL) == primary)
        return found;
    return TaskbarRect() ? WorkAreaTaskbar() : nullptr;
}
