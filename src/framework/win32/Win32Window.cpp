#include "Win32Window.h"

#include "DesktopScale.h"
#include "Win32Backend.h"
#include "Win32Menu.h"
#include "graphics/Bitmap.h"

#include "Placement.h"

#include <optional>

#include <windowsx.h>

namespace
{
const wchar_t* const FormClass = L"TForm";
#ifndef WM_GETDPISCALEDSIZE
constexpr UINT WM_GETDPISCALEDSIZE = 0x02E4;
#endif
// Posted when the window loses the mouse capture: see WM_CAPTURECHANGED.
constexpr UINT WM_CHECK_CAPTURE = WM_APP + 3;

TShiftState ShiftOf(WPARAM W)
{
    TShiftState shift = 0;
    if (W & MK_SHIFT)
        shift |= ssShift;
    if (W & MK_CONTROL)
        shift |= ssCtrl;
    if (W & MK_LBUTTON)
        shift |= ssLeft;
    if (W & MK_RBUTTON)
        shift |= ssRight;
    if (W & MK_MBUTTON)
        shift |= ssMiddle;
    return shift;
}
} // namespace

void RegisterWindowClass()
{
    WNDCLASSW type{};
    type.lpfnWndProc = &TWin32Window::WindowProc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    type.hIcon = LoadIconW(type.hInstance, L"MAINICON");
    type.lpszClassName = FormClass;
    RegisterClassW(&type);
}

TWin32Window::TWin32Window(TForm& Form) : form_(Form)
{
    // A pop-up with a system menu, a tool window and topmost: without a frame, off the
    // taskbar, and (under Wine too) still managed by the window manager.
    window_ =
        CreateWindowExW(WS_EX_TOOLWINDOW, FormClass, L"", WS_POPUP | WS_SYSMENU, 0, 0, 0, 0,
                        TWin32Backend::Instance() ? TWin32Backend::Instance()->ApplicationHandle() : nullptr,
                        nullptr, GetModuleHandleW(nullptr), this);
    scale_ = WindowScale(window_);
}

TWin32Window::~TWin32Window()
{
    DisconnectAccessible(accessible_);
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

LRESULT CALLBACK TWin32Window::WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    if (Message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(L);
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<TWin32Window*>(create->lpCreateParams)->window_ =
            Window; // before CreateWindowExW returns
    }
    auto* self = reinterpret_cast<TWin32Window*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(Window, Message, W, L);
    // Nothing the framework throws may leave a window procedure: it is shown, and the message
    // counts as handled.
    LRESULT result = 0;
    CallFromPlatform([&] { result = self->Dispatch(Message, W, L); });
    return result;
}

LRESULT TWin32Window::Dispatch(UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the back buffer covers every pixel
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
        Mouse(Message, W, L);
        return 0;
    case WM_SYSCOMMAND:
        // The program asks for a move the way the system does (SC_MOVE): the form decides
        // when it begins, once the pointer has moved past the drag distance.
        if ((W & 0xFFF0) == SC_MOVE && !inSystemMove_) {
            SetCapture(window_);
            form_.BeginMove();
            return 0;
        }
        break;
    case WM_MOVE: {
        const TRect frame = Frame();
        if (!settingBounds_ && !inSystemMove_)
            if (const std::optional<TRect> back = firstPlacement_.Undo(frame, DesktopFormPoint({0, 0}))) {
                SetBounds(*back);
                return 0;
            }
        firstPlacement_.Kept(frame);
        form_.WindowMoved(frame.TopLeft());
        return 0;
    }
    case WM_SHOWWINDOW:
        if (W)
            form_.WindowShown(false);
        break;
    case WM_CLOSE:
        form_.Close();
        return 0;
    case WM_ENDSESSION:
        // The session ends, or the Restart Manager closes the program so that an installer can
        // replace timer.exe (ENDSESSION_CLOSEAPP): it leaves as "Выход" does. Nothing is lost;
        // the answer to WM_QUERYENDSESSION is the default procedure's yes.
        if (W)
            form_.Close();
        return 0;
    case WM_CANCELMODE:
        // The system ends every mouse mode (a dialog box comes up, the window is disabled):
        // so does the press under way. The default procedure releases the capture.
        form_.WindowPressCancelled();
        break;
    case WM_CAPTURECHANGED:
        // Another window, a system key (Alt+Tab, the Windows key), Ctrl+Alt+Del or a locked
        // screen took the mouse: the release will not come here. Decided once the current
        // message is handled, since the program releases the capture itself just before it
        // asks for a move, which takes it back at once.
        if (reinterpret_cast<HWND>(L) != window_)
            PostMessageW(window_, WM_CHECK_CAPTURE, 0, 0);
        return 0;
    case WM_CHECK_CAPTURE:
        if (GetCapture() != window_)
            form_.WindowPressCancelled();
        return 0;
    case WM_ENTERMENULOOP:
        MenuLoopEntered(window_);
        break;
    case WM_FOCUS_MENU:
        FocusOpenMenu();
        return 0;
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerGetObject(accessible_, form_, window_, W, L))
            return answer;
        break;
    case WM_GETDPISCALEDSIZE: {
        // The size the window takes at the new scale, for the rectangle the system suggests
        // next (WM_DPICHANGED), which it makes to keep the window on the new monitor.
        const int scale = ScaleForDpi(int(W));
        auto* size = reinterpret_cast<SIZE*>(L);
        size->cx = form_.Width() * scale;
        size->cy = form_.Height() * scale;
        return TRUE;
    }
    case WM_DPICHANGED:
        DpiChanged(HIWORD(W), *reinterpret_cast<const RECT*>(L));
        return 0;
    case WM_DISPLAYCHANGE:
        form_.DesktopChanged();
        break;
    case WM_SETTINGCHANGE:
        if (W == SPI_SETWORKAREA)
            form_.DesktopChanged();
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, Message, W, L);
}

void TWin32Window::Mouse(UINT Message, WPARAM W, LPARAM L)
{
    POINT local{GET_X_LPARAM(L), GET_Y_LPARAM(L)};
    POINT global = local;
    ClientToScreen(window_, &global);
    const TPoint at = ToFormPixels(local, scale_);
    const TPoint g = DesktopFormPoint(global);
    switch (Message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        const TMouseButton button = Message == WM_RBUTTONDOWN   ? TMouseButton::mbRight
                                    : Message == WM_MBUTTONDOWN ? TMouseButton::mbMiddle
                                                                : TMouseButton::mbLeft;
        SetCapture(window_);
        form_.WindowMouseDown(button, ShiftOf(W), at, g);
        break;
    }
    case WM_MOUSEMOVE:
        form_.WindowMouseMove(ShiftOf(W), at, g);
        break;
    default: {
        const TMouseButton button = Message == WM_RBUTTONUP   ? TMouseButton::mbRight
                                    : Message == WM_MBUTTONUP ? TMouseButton::mbMiddle
                                                              : TMouseButton::mbLeft;
        if (GetCapture() == window_ && !(W & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
            ::ReleaseCapture();
        form_.WindowMouseUp(button, ShiftOf(W), at, g);
    }
    }
}

void TWin32Window::Paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    std::optional<Exception> failure;
    try {
        PaintInto(dc, paint.rcPaint);
    } catch (...) {
        failure = CurrentExceptionAsOurs();
    }
    EndPaint(window_, &paint);
    // Shown once the paint is over, and one at a time: the box's own loop paints the window
    // again, which would fail again.
    if (failure && !paintFailureShowing_) {
        paintFailureShowing_ = true;
        Application->ShowException(*failure);
        paintFailureShowing_ = false;
    }
    NotifyAccessibleChanges(accessible_, window_);
}

void TWin32Window::PaintInto(HDC Dc, const RECT& Area)
{
    // The back buffer is in the screen's pixels already: n x n of them a form pixel.
    const TBitmap& buffer = form_.PaintBuffer(FormPixelsCovering(Area, scale_));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = buffer.Width();
    info.bmiHeader.biHeight = -buffer.Height(); // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(Dc, 0, 0, DWORD(buffer.Width()), DWORD(buffer.Height()), 0, 0, 0, UINT(buffer.Height()),
                      buffer.Bits().data(), &info, DIB_RGB_COLORS);
}

TRect TWin32Window::Frame() const
{
    RECT r{};
    GetWindowRect(window_, &r);
    const TPoint at = DesktopFormPoint({r.left, r.top});
    return TRect::FromSize(at.x, at.y, (r.right - r.left + scale_ - 1) / scale_,
                           (r.bottom - r.top + scale_ - 1) / scale_);
}

void TWin32Window::SetBounds(const TRect& Bounds)
{
    settingBounds_ = true;
    const POINT at = DesktopScreenPoint(Bounds.TopLeft());
    SetWindowPos(window_, nullptr, at.x, at.y, Bounds.Width() * scale_, Bounds.Height() * scale_,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    settingBounds_ = false;
}

// The window is now mostly on a monitor of another scale: it takes that monitor's, keeps its
// size in form pixels and goes where the system suggests. Where the suggested size is not the
// form's (a system that does not ask WM_GETDPISCALEDSIZE scales the old size by the ratio of
// the two resolutions, 120 to 96 dpi is 0.8), the form's is taken about the suggestion's
// centre, which keeps the window on the monitor whose scale it took; a window that was clear
// of the panels stays clear of them and on screen (ResizedForScale).
void TWin32Window::DpiChanged(int Dpi, const RECT& Suggested)
{
    const int scale = ScaleForDpi(Dpi);
    if (TWin32Backend* backend = TWin32Backend::Instance())
        backend->ForgetDesktop(); // the monitors' scales come anew
    if (scale == scale_) {
        // Same whole scale (100 % to 125 %, say): the window stays as it is.
        return;
    }
    RECT old{};
    GetWindowRect(window_, &old);
    const auto monitorOf = [](HMONITOR Monitor) {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        GetMonitorInfoW(Monitor, &info);
        const RECT& s = info.rcMonitor;
        const RECT& w = info.rcWork;
        return TMonitor{{s.left, s.top, s.right, s.bottom}, {w.left, w.top, w.right, w.bottom}};
    };
    const TMonitor before = monitorOf(MonitorFromRect(&old, MONITOR_DEFAULTTONEAREST));
    const TMonitor after = monitorOf(MonitorFromRect(&Suggested, MONITOR_DEFAULTTONEAREST));
    const bool wasInside = before.WorkArea.Contains(TRect{old.left, old.top, old.right, old.bottom});
    const TRect placed = ResizedForScale({Suggested.left, Suggested.top, Suggested.right, Suggested.bottom},
                                         {form_.Width() * scale, form_.Height() * scale}, after, wasInside);
    scale_ = scale;
    settingBounds_ = true;
    SetWindowPos(window_, nullptr, placed.Left, placed.Top, placed.Width(), placed.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    settingBounds_ = false;
    InvalidateRect(window_, nullptr, FALSE);
}

void TWin32Window::SetCaption(const std::string& Caption)
{
    SetWindowTextW(window_, Wide(Caption).c_str());
}

void TWin32Window::SetStyle(bool Frameless, bool StayOnTop)
{
    const LONG_PTR style = Frameless ? (WS_POPUP | WS_SYSMENU) : (WS_OVERLAPPEDWINDOW);
    SetWindowLongPtrW(window_, GWL_STYLE, style | (GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE));
    SetWindowPos(window_, StayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TWin32Window::Show()
{
    // A button in the taskbar where the form has one (an application window of its own);
    // otherwise an owned tool window, which has none.
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_EXSTYLE);
    const LONG_PTR wanted = form_.InTaskBar() ? (style & ~WS_EX_TOOLWINDOW) | WS_EX_APPWINDOW
                                              : (style & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW;
    if (wanted != style)
        SetWindowLongPtrW(window_, GWL_EXSTYLE, wanted);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    firstPlacement_.Shown(Frame());
}

void TWin32Window::Hide()
{
    ShowWindow(window_, SW_HIDE);
}

void TWin32Window::Raise()
{
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWin32Window::Repaint(const TRect& Area)
{
    const RECT r = ToScreenPixels(Area, scale_);
    InvalidateRect(window_, &r, FALSE);
}

bool TWin32Window::StartSystemMove(TMouseButton, TPoint, TPoint, const std::optional<TSystemPlaces>&)
{
    // The form moves the window itself, by capture, for every button: the system's move loop
    // ends on the left button's release only, and under Wine not always even then.
    return false;
}

void TWin32Window::StartSystemMoveNow()
{
    ::ReleaseCapture();
    inSystemMove_ = true;
    DefWindowProcW(window_, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    inSystemMove_ = false;
    form_.WindowMoveEnded();
}
