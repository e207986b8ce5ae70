#include "DesktopScale.h"

int DesktopScale()
{
    static const int scale = [] {
        HDC screen = GetDC(nullptr);
        const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen)
            ReleaseDC(nullptr, screen);
        return dpi > 0 ? (dpi + 48) / 96 : 1; // 144 dpi (150 %) is 2
    }();
    return scale < 1 ? 1 : scale;
}

namespace
{
int FloorDiv(int Value, int By)
{
    return Value >= 0 ? Value / By : -((-Value + By - 1) / By);
}
int CeilDiv(int Value, int By)
{
    return -FloorDiv(-Value, By);
}
} // namespace

int ToFormPixels(int Screen, int Scale)
{
    return FloorDiv(Screen, Scale);
}

TPoint ToFormPixels(POINT Screen, int Scale)
{
    return {FloorDiv(Screen.x, Scale), FloorDiv(Screen.y, Scale)};
}

TRect FormPixelsInside(const RECT& Screen, int Scale)
{
    return {CeilDiv(Screen.left, Scale), CeilDiv(Screen.top, Scale), FloorDiv(Screen.right, Scale),
            FloorDiv(Screen.bottom, Scale)};
}

TRect FormPixelsCovering(const RECT& Screen, int Scale)
{
    return {FloorDiv(Screen.left, Scale), FloorDiv(Screen.top, Scale), CeilDiv(Screen.right, Scale),
            CeilDiv(Screen.bottom, Scale)};
}

RECT ToScreenPixels(const TRect& Form, int Scale)
{
    return {Form.Left * Scale, Form.Top * Scale, Form.Right * Scale, Form.Bottom * Scale};
}
