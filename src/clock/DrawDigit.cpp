/*
 * Draws a digit by walking a table of seven polygons, shifting each to the digit's place and
 * picking its fill by looking the digit up in the segment's string. A 1, for example, is found
 * only in the two right-hand segments.
 */
#include "DrawDigit.h"

#include <cstring>

const std::array<Segment, 7> SegmentTable{{
    {{{{0, 5}, {2, 3}, {4, 5}, {4, 23}, {2, 25}, {0, 23}, {0, 5}}}, "045689"},
    {{{{0, 29}, {2, 27}, {4, 29}, {4, 47}, {2, 49}, {0, 47}, {0, 29}}}, "0268"},
    {{{{24, 5}, {26, 3}, {28, 5}, {28, 23}, {26, 25}, {24, 23}, {24, 5}}}, "01234789"},
    {{{{24, 29}, {26, 27}, {28, 29}, {28, 47}, {26, 49}, {24, 47}, {24, 29}}}, "013456789"},
    {{{{3, 2}, {5, 0}, {23, 0}, {25, 2}, {23, 4}, {5, 4}, {3, 2}}}, "02356789"},
    {{{{3, 26}, {5, 24}, {23, 24}, {25, 26}, {23, 28}, {5, 28}, {3, 26}}}, "2345689"},
    {{{{3, 50}, {5, 48}, {23, 48}, {25, 50}, {23, 52}, {5, 52}, {3, 50}}}, "0235689"},
}};

namespace
{
bool Lights(const Segment& segment, int digit)
{
    // The range test must come first: a digit of -48 would make the character zero, which strchr
    // finds at the end of any string.
    return digit >= 0 && digit <= 9 && std::strchr(segment.LitFor, '0' + digit) != nullptr;
}
} // namespace

void DrawDigit(TCanvas& Canvas, int x, int y, TColor OffColour, TColor OnColour, int digit)
{
    Canvas.Pen.Color = clYellow;
    for (const Segment& segment : SegmentTable) {
        Canvas.Brush.Color = OffColour;
        if (Lights(segment, digit))
            Canvas.Brush.Color = OnColour;
        std::array<TPoint, 7> points{};
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = {x + segment.Points[i].x, y + segment.Points[i].y};
        Canvas.Polygon(points);
    }
    Canvas.Brush.Color = OffColour;
}
