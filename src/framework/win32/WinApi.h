#pragma once
// The window functions the program calls: on Windows, the system's own. The two that measure
// the desktop answer in the program's form pixels (see DesktopScale.h), as on every platform:
// the program's arithmetic then places its windows the same at any scale. Where the system
// shows no taskbar, the taskbar the program finds is the strip the work area leaves out.
#include "SystemApi.h"

int FormPixelsGetSystemMetrics(int Index);
BOOL FormPixelsGetWindowRect(HWND Window, LPRECT Rect);
HWND TaskbarOrWorkAreaFindWindowA(LPCSTR ClassName, LPCSTR WindowName);

#define GetSystemMetrics FormPixelsGetSystemMetrics
#define GetWindowRect FormPixelsGetWindowRect
#define FindWindowA TaskbarOrWorkAreaFindWindowA
