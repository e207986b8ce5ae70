/*
 * Answers a few Windows calls from the framework's own monitors and forms. A window handle is a
 * pointer to an object with virtual methods, so a search hands out a form's handle or the address
 * of one static panel object, and the other calls act through it without knowing which it is.
 */
#include "WinApi.h"

#include "Forms.h"
#include "Monitors.h"

#include <QWidget>

#include <cstring>

namespace
{

// The desktop's panel, as FindWindowA("Shell_TrayWnd") finds it.
struct TaskbarHandle : HWND__ {
    // Asked afresh at each call, so a panel that has gone since its handle was found gives a
    // default rectangle.
    TRect ScreenRect() const override { return TaskbarRect().value_or(TRect{}); }
    bool Show(int) override { return true; } // not ours to hide
};

TaskbarHandle taskbar;

} // namespace

int GetSystemMetrics(int nIndex)
{
    const std::vector<TMonitor> monitors = Monitors();
    const TRect screen = monitors.empty() ? TRect{} : monitors.front().Screen;
    switch (nIndex) {
    case SM_CXSCREEN:
        return screen.Width();
    case SM_CYSCREEN:
        return screen.Height();
    default:
        return 0;
    }
}

HWND FindWindowA(const char* lpClassName, const char* lpWindowName)
{
    // With a window name given as well, the search goes on to the program's forms.
    if (lpClassName && std::strcmp(lpClassName, "Shell_TrayWnd") == 0 && !lpWindowName)
        return TaskbarRect() ? &taskbar : nullptr;
    for (const auto& form : Application->Forms()) {
        const bool classMatches = !lpClassName || form->ClassName() == lpClassName;
        const bool nameMatches = !lpWindowName || form->Caption() == lpWindowName;
        if (classMatches && nameMatches)
            return form->Handle();
    }
    return nullptr;
}

BOOL GetWindowRect(HWND hWnd, RECT* lpRect)
{
    if (!hWnd || !lpRect)
        return FALSE;
    // The primary monitor's top-left is (0, 0) of the program's coordinates.
    const TPoint origin = PrimaryOrigin();
    // With the primary monitor at (1920, 0), a left edge of 1920 comes out as 0.
    const TRect r = hWnd->ScreenRect().Translated(-origin.x, -origin.y);
    *lpRect = {r.Left, r.Top, r.Right, r.Bottom};
    return TRUE;
}

BOOL ReleaseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    return TRUE;
}

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM)
{
    if (!hWnd)
        return 0;
    // The mask drops the hit-test code: SC_MOVE + HTCAPTION is 0xF012, and 0xF012 & 0xFFF0 is
    // 0xF010.
    if (Msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MOVE)
        hWnd->SystemMove();
    else if (Msg == WM_CLOSE)
        hWnd->CloseWindow();
    return 0;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    return hWnd && hWnd->Show(nCmdShow) ? TRUE : FALSE;
}
