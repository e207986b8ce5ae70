/*
 * Converts between the screen's pixels and the forms' larger ones, using a whole-number scale
 * taken from the system's dots per inch. A window's scale is asked for in steps: the window's own
 * resolution, then its monitor's, then the system's, so each older Windows version ends at an
 * answer it can give. Rectangles and points are measured from a monitor's top-left corner and
 * divided with explicit rounding, because monitors left of or above the primary have negative
 * coordinates. The point conversions take a list of monitors, pick the nearest one and apply its
 * scale.
 */
#include "DesktopScale.h"

#include <algorithm>
#include <climits>

// Adding half of 96 before the division rounds to the nearest whole scale: 120 gives 168 / 96 = 1,
// and 240 gives 288 / 96 = 3. Callers divide by the result, so it must not be 0: 40 dpi would give
// 88 / 96 = 0 and is raised to 1.
int ScaleForDpi(int Dpi)
{
    return Dpi > 0 ? std::max(1, (Dpi + 48) / 96) : 1; // 144 dpi (150 %) is 2
}

int DesktopScale()
{
    // Worked out on the first call and kept, so a later change of the system's resolution does not
    // alter it.
    static const int scale = [] {
        HDC screen = GetDC(nullptr);
        const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen)
            ReleaseDC(nullptr, screen);
        return ScaleForDpi(dpi);
    }();
    return scale;
}

namespace
{
// By must be positive. C++ division drops the fraction towards zero, which would put -1 and 1 in
// the same form pixel at scale 2; here -1 gives -((1 + 1) / 2) = -1.
int FloorDiv(int Value, int By)
{
    return Value >= 0 ? Value / By : -((-Value + By - 1) / By);
}
int CeilDiv(int Value, int By)
{
    // Rounding up is rounding down mirrored at zero: 3 by 2 is -FloorDiv(-3, 2) = 2.
    return -FloorDiv(-Value, By);
}

// A monitor's own resolution comes with Windows 8.1 (shcore.dll): looked up, so that the
// program still starts on older systems, where every monitor has the system's.
int MonitorScale(HMONITOR Monitor)
{
    using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // The library is not freed, so the kept pointer stays valid.
    static const auto getDpiForMonitor = [] {
        const HMODULE shcore = LoadLibraryW(L"shcore.dll");
        return shcore ? reinterpret_cast<GetDpiForMonitorFunction>(
                            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    constexpr int EffectiveDpi = 0; // MDT_EFFECTIVE_DPI
    // The function fills both directions, but only the vertical one is used, as in DesktopScale.
    UINT x = 0;
    UINT y = 0;
    if (getDpiForMonitor && getDpiForMonitor(Monitor, EffectiveDpi, &x, &y) == S_OK)
        return ScaleForDpi(int(y));
    return DesktopScale();
}

BOOL CALLBACK AddMonitor(HMONITOR Monitor, HDC, LPRECT, LPARAM Into)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // TRUE goes on with the next monitor, so one that cannot be described is left out without
    // ending the list.
    if (!GetMonitorInfoW(Monitor, &info))
        return TRUE;
    auto& monitors = *reinterpret_cast<std::vector<TScreenMonitor>*>(Into);
    const TScreenMonitor monitor{info.rcMonitor, info.rcWork, MonitorScale(Monitor)};
    // The order in which the system lists monitors is not relied on: the primary is put in front
    // whenever it comes.
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        monitors.insert(monitors.begin(), monitor);
    else
        monitors.push_back(monitor);
    return TRUE;
}

POINT OriginOf(const TScreenMonitor& Monitor)
{
    return {Monitor.Screen.left, Monitor.Screen.top};
}

// How far a point is from a rectangle, in either direction: 0 inside it.
long long DistanceSquared(long long X, long long Y, long long Left, long long Top, long long Right,
                          long long Bottom)
{
    // Right and Bottom are the first coordinates outside, so X == Right is at distance 1. The
    // squares are taken in long long because they can exceed an int.
    const long long dx = X < Left ? Left - X : X >= Right ? X - Right + 1 : 0;
    const long long dy = Y < Top ? Top - Y : Y >= Bottom ? Y - Bottom + 1 : 0;
    return dx * dx + dy * dy;
}
} // namespace

int WindowScale(HWND Window)
{
    // Windows 10 1607 and later; before, the monitor's.
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    // The function gives 0 for a window it does not know; the monitor's scale then serves.
    if (getDpiForWindow)
        if (const UINT dpi = getDpiForWindow(Window))
            return ScaleForDpi(int(dpi));
    return MonitorScale(MonitorFromWindow(Window, MONITOR_DEFAULTTOPRIMARY));
}

std::vector<TScreenMonitor> ScreenMonitors()
{
    std::vector<TScreenMonitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

int ToFormPixels(int Screen, int Scale)
{
    return FloorDiv(Screen, Scale);
}

TPoint ToFormPixels(POINT Screen, int Scale)
{
    return {FloorDiv(Screen.x, Scale), FloorDiv(Screen.y, Scale)};
}

// Left and top round up, right and bottom round down. With Origin.x 1920 and scale 2, 1921 to 3839
// becomes 1920 + 1 = 1921 to 1920 + 959 = 2879. A rectangle within one block can come out with
// Right below Left: 1 to 2 at scale 3 and origin 0 gives 1 to 0.
TRect FormPixelsInside(const RECT& Screen, int Scale, POINT Origin)
{
    return {Origin.x + CeilDiv(Screen.left - Origin.x, Scale),
            Origin.y + CeilDiv(Screen.top - Origin.y, Scale),
            Origin.x + FloorDiv(Screen.right - Origin.x, Scale),
            Origin.y + FloorDiv(Screen.bottom - Origin.y, Scale)};
}

// The opposite rounding: 1921 to 3839 at the same origin and scale becomes 1920 to 2880.
TRect FormPixelsCovering(const RECT& Screen, int Scale, POINT Origin)
{
    return {Origin.x + FloorDiv(Screen.left - Origin.x, Scale),
            Origin.y + FloorDiv(Screen.top - Origin.y, Scale),
            Origin.x + CeilDiv(Screen.right - Origin.x, Scale),
            Origin.y + CeilDiv(Screen.bottom - Origin.y, Scale)};
}

RECT ToScreenPixels(const TRect& Form, int Scale)
{
    return {Form.Left * Scale, Form.Top * Scale, Form.Right * Scale, Form.Bottom * Scale};
}

TRect FormArea(const TScreenMonitor& Monitor)
{
    return FormPixelsInside(Monitor.Screen, Monitor.Scale, OriginOf(Monitor));
}

TRect FormWorkArea(const TScreenMonitor& Monitor)
{
    return FormPixelsInside(Monitor.Work, Monitor.Scale, OriginOf(Monitor));
}

TPoint ToDesktopFormPixels(POINT Screen, std::span<const TScreenMonitor> Monitors)
{
    const TScreenMonitor* nearest = nullptr;
    long long best = LLONG_MAX;
    for (const TScreenMonitor& m : Monitors) {
        const RECT& r = m.Screen;
        const long long d = DistanceSquared(Screen.x, Screen.y, r.left, r.top, r.right, r.bottom);
        // On equal distances the earlier monitor stays.
        if (d < best) {
            best = d;
            nearest = &m;
        }
    }
    if (!nearest)
        return ToFormPixels(Screen);
    const POINT o = OriginOf(*nearest);
    return {o.x + FloorDiv(Screen.x - o.x, nearest->Scale), o.y + FloorDiv(Screen.y - o.y, nearest->Scale)};
}

// Scaled areas shrink towards their top-left corners, which leaves gaps between monitors that
// touch on the screen; a point in a gap goes to the nearest area. The result is the top-left
// screen pixel of the form pixel's block: on a monitor at 1920 with scale 2, screen 1925 becomes
// form 1922, and that comes back as 1924.
POINT ToDesktopScreenPixels(TPoint Form, std::span<const TScreenMonitor> Monitors)
{
    const TScreenMonitor* nearest = nullptr;
    long long best = LLONG_MAX;
    for (const TScreenMonitor& m : Monitors) {
        const TRect r = FormArea(m);
        const long long d = DistanceSquared(Form.x, Form.y, r.Left, r.Top, r.Right, r.Bottom);
        if (d < best) {
            best = d;
            nearest = &m;
        }
    }
    // With no monitors the desktop is taken as one area with its origin at 0, 0 and the primary
    // scale.
    if (!nearest)
        return {Form.x * DesktopScale(), Form.y * DesktopScale()};
    const POINT o = OriginOf(*nearest);
    return {o.x + (Form.x - o.x) * nearest->Scale, o.y + (Form.y - o.y) * nearest->Scale};
}
