#pragma once
// The program works in its forms' pixels. On a screen set to 150 % or more, one form pixel is
// an n x n block of the screen's: n is the system's scale rounded to a whole number (1.5 is 2),
// so that every pixel of a picture stays sharp. One n for the program's life: the system's
// when it started.
#include "Types.h"

#include "SystemApi.h"

// Screen pixels per form pixel: 1 at 100 % and 125 %, 2 at 150 % to 200 %, 3 at 250 %.
int DesktopScale();

// Screen pixels to form pixels, rounded down (so that a point stays in the pixel it is in).
int ToFormPixels(int Screen, int Scale = DesktopScale());
TPoint ToFormPixels(POINT Screen, int Scale = DesktopScale());
// A rectangle's form pixels that lie wholly inside it (a work area stays clear of the panels).
TRect FormPixelsInside(const RECT& Screen, int Scale = DesktopScale());
// A rectangle's form pixels that touch it (a part to paint anew covers all of it).
TRect FormPixelsCovering(const RECT& Screen, int Scale = DesktopScale());
RECT ToScreenPixels(const TRect& Form, int Scale = DesktopScale());
