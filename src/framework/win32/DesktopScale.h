#pragma once
// The program works in its forms' pixels. On a screen set to 150 % or more, one form pixel is
// an n x n block of the screen's: n is the screen's scale rounded to a whole number (1.5 is 2),
// so that every pixel of a picture stays sharp. Each monitor has its own n, and a window takes
// the n of the monitor it is on.
//
// Places on the desktop are in form pixels too, the way Qt has them: each monitor keeps its
// top-left corner, and its width and height are its screen pixels divided by its own n. A
// point belongs to the monitor it is on, and is converted with that monitor's n.
#include "Types.h"

#include <span>
#include <vector>

#include "SystemApi.h"

// Screen pixels per form pixel for a number of dots per inch: 1 at 96 and 120 (100 % and
// 125 %), 2 at 144 to 192 (150 % to 200 %), 3 at 240 (250 %).
int ScaleForDpi(int Dpi);
// The primary monitor's scale, the system's when the program started.
int DesktopScale();
// The scale of the monitor a window is on, as the system has it for the window.
int WindowScale(HWND Window);

// A monitor as the system has it, in screen pixels, with its scale.
struct TScreenMonitor {
    RECT Screen{};
    RECT Work{};
    int Scale = 1;
};
// The system's monitors, the primary first.
std::vector<TScreenMonitor> ScreenMonitors();

// Screen pixels to form pixels, rounded down (so that a point stays in the pixel it is in).
int ToFormPixels(int Screen, int Scale = DesktopScale());
TPoint ToFormPixels(POINT Screen, int Scale = DesktopScale());
// A rectangle's form pixels that lie wholly inside it (a work area stays clear of the panels),
// and those that touch it (a part to paint anew covers all of it). `Origin` is the point that
// stays where it is: the top-left corner of the monitor the rectangle is on.
TRect FormPixelsInside(const RECT& Screen, int Scale = DesktopScale(), POINT Origin = {});
TRect FormPixelsCovering(const RECT& Screen, int Scale = DesktopScale(), POINT Origin = {});
RECT ToScreenPixels(const TRect& Form, int Scale = DesktopScale());

// A monitor's whole area and work area on the desktop of form pixels.
TRect FormArea(const TScreenMonitor& Monitor);
TRect FormWorkArea(const TScreenMonitor& Monitor);
// A point of the screen on the desktop of form pixels, by the monitor it is on (or nearest to),
// and back, by the monitor whose form area holds it (or is nearest to it).
TPoint ToDesktopFormPixels(POINT Screen, std::span<const TScreenMonitor> Monitors);
POINT ToDesktopScreenPixels(TPoint Form, std::span<const TScreenMonitor> Monitors);
