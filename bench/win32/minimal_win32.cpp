// The stopwatch's window in a minimal Win32 program, for comparison: a frameless, topmost
// 256 x 106 tool window above the taskbar with a tray icon, repainting a 256 x 82 picture
// once a second. No framework, no layout, no pictures decoded.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h> // after windows.h, which it needs

#include <cstdint>
#include <vector>

namespace
{
constexpr int Width = 256, Height = 106, ClockHeight = 82;
// One 0x00RRGGBB value per pixel, row after row with no padding, starting all white.
std::vector<std::uint32_t> picture(Width* ClockHeight, 0xFFFFFF);
int ticks = 0;

LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_TIMER:
        ++ticks;
        // Each tick inverts one whole row: tick 1 flips row 1, tick 82 flips row 0. After 82 ticks
        // the picture is black, after 164 white again.
        for (int x = 0; x < Width; ++x)
            picture[std::size_t((ticks % ClockHeight) * Width + x)] ^= 0xFFFFFF;
        // No background erase is asked for, because WM_PAINT covers the whole client area itself:
        // 24 rows of caption plus 82 of picture make 106.
        InvalidateRect(Window, nullptr, FALSE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Window, &paint);
        BITMAPINFO info{};
        // The negative height marks the rows as top-down, matching the order in the vector; a
        // positive one would show the picture upside down.
        info.bmiHeader = {sizeof info.bmiHeader, Width, -ClockHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        SetDIBitsToDevice(dc, 0, Height - ClockHeight, Width, ClockHeight, 0, 0, 0, ClockHeight,
                          picture.data(), &info, DIB_RGB_COLORS);
        RECT caption{0, 0, Width, Height - ClockHeight};
        FillRect(dc, &caption, GetSysColorBrush(COLOR_HIGHLIGHT));
        DrawTextW(dc, L"Таймер", -1, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(Window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(Window, Message, W, L);
    }
}
} // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSW type{};
    type.lpfnWndProc = WindowProc;
    type.hInstance = Instance;
    type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    type.lpszClassName = L"MinimalWindow";
    RegisterClassW(&type);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The work area leaves out the taskbar. With one ending at 1920 x 1040, the window's top-left
    // lands at (1664, 934).
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, type.lpszClassName, L"Таймер",
                                  WS_POPUP | WS_SYSMENU, work.right - Width, work.bottom - Height, Width,
                                  Height, nullptr, nullptr, Instance, nullptr);
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = window;
    icon.uFlags = NIF_ICON | NIF_TIP;
    icon.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    lstrcpyW(icon.szTip, L"Таймер");
    Shell_NotifyIconW(NIM_ADD, &icon);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    SetTimer(window, 1, 1000, nullptr);
    MSG message;
    // GetMessageW gives 0 for the WM_QUIT posted on WM_DESTROY and -1 on an error, so the test
    // against 0 ends the loop for both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    Shell_NotifyIconW(NIM_DELETE, &icon);
    return 0;
}
