#pragma once
// The window functions of the Windows API that the program calls, mapped onto the X11
// desktop: the primary screen, the panel that the work area leaves out, the window
// manager's move, and the taskbar state of the program's windows.
#include "Backend.h"

#include <cstdint>

using BOOL = int;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// A window as these functions see it: a form, the application, or the desktop's panel.
struct HWND__ {
    virtual ~HWND__() = default;
    // In the desktop's coordinates.
    [[nodiscard]] virtual TRect ScreenRect() const = 0;
    // Applies a ShowWindow command; answers whether the window was visible before.
    virtual bool Show(int Command) = 0;
    // Starts a move of the window that follows the pointer.
    virtual void SystemMove() {}
    virtual void CloseWindow() {}
};

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SW_HIDE = 0;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM HTCAPTION = 2;

int GetSystemMetrics(int nIndex);
// "Shell_TrayWnd" with no window name is the desktop's panel; other class names find the
// program's own forms by class and caption.
HWND FindWindowA(const char* lpClassName, const char* lpWindowName);
BOOL GetWindowRect(HWND hWnd, RECT* lpRect);
BOOL ReleaseCapture();
// WM_SYSCOMMAND with SC_MOVE (any hit-test code in the low bits) moves the window with the
// pointer until the button is released; WM_CLOSE closes it.
LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
