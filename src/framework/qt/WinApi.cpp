#include "WinApi.h"

#include "Desktop.h"
#include "Forms.h"

#include <QWidget>

#include <cstring>

namespace
{

// The desktop's panel, as FindWindowA("Shell_TrayWnd") finds it.
class TaskbarHandle : public TWindowHandle
{
  public:
    QRect ScreenRect() const override { return TaskbarRect().value_or(QRect()); }
    bool Show(int) override { return true; } // not ours to hide
};

TaskbarHandle taskbar;

} // namespace

int GetSystemMetrics(int nIndex)
{
    const QRect screen = CurrentDesktop().Screen;
    switch (nIndex) {
    case SM_CXSCREEN:
        return screen.width();
    case SM_CYSCREEN:
        return screen.height();
    default:
        return 0;
    }
}

HWND FindWindowA(const char* lpClassName, const char* lpWindowName)
{
    if (lpClassName && std::strcmp(lpClassName, "Shell_TrayWnd") == 0 && !lpWindowName)
        return TaskbarRect() ? &taskbar : nullptr;
    for (const auto& form : Application->Forms()) {
        const bool classMatches =
            !lpClassName || std::strcmp(form->metaObject()->className(), lpClassName) == 0;
        const bool nameMatches = !lpWindowName || form->Caption() == QString::fromUtf8(lpWindowName);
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
    const QRect r = hWnd->ScreenRect().translated(-PrimaryOrigin());
    *lpRect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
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
