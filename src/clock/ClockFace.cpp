/*
 * Repaints the whole clock picture for each tick, advancing the counter before the digits are
 * drawn, so a fresh counter first shows 00:00:01.
 */
#include "ClockFace.h"

#include "DrawDigit.h"

void TickClock(TCanvas& Canvas, ElapsedCounter& Counter)
{
    Canvas.Pen.Color = clYellow;
    Canvas.Brush.Color = clYellow;
    Canvas.Rectangle(0, 0, ClockWidth, ClockHeight);

    Counter.Advance();

    Canvas.Pen.Color = clBlack;
    Canvas.Brush.Color = clBlack;
    Canvas.Ellipse(80, 20, 90, 30);
    Canvas.Ellipse(80, 45, 90, 55);
    Canvas.Ellipse(165, 20, 175, 30);
    Canvas.Ellipse(165, 45, 175, 55);

    constexpr int y = 10;
    // Segments reach 28 to the right of x and 52 below y, so this digit ends at (243, 62), inside
    // the picture.
    DrawDigit(Canvas, 215, y, clYellow, clBlack, Counter.SecUnits);
    DrawDigit(Canvas, 180, y, clYellow, clBlack, Counter.SecTens);
    DrawDigit(Canvas, 130, y, clYellow, clBlack, Counter.MinUnits);
    DrawDigit(Canvas, 95, y, clYellow, clBlack, Counter.MinTens);
    DrawDigit(Canvas, 45, y, clYellow, clBlack, Counter.HourUnits);
    DrawDigit(Canvas, 10, y, clYellow, clBlack, Counter.HourTens);
}
