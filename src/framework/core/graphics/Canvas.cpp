#include "Canvas.h"

#include "Bitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace
{

__extension__ using Int128 = __int128;

// Rounds num / den up, for den > 0. Wide division is slow, so it is kept for the rare figure
// whose coordinates need it.
std::int64_t CeilDiv(Int128 num, std::int64_t den)
{
    constexpr Int128 Narrow = Int128(1) << 62;
    if (num > -Narrow && num < Narrow) {
        const auto n = static_cast<std::int64_t>(num);
        return n / den + (n % den != 0 && n > 0 ? 1 : 0);
    }
    Int128 q = num / den;
    if (num % den != 0 && num > 0)
        ++q;
    return static_cast<std::int64_t>(q);
}

// Ellipses wider or taller than this are not drawn: the outline walk is linear in the size and
// the error terms grow with its fourth power. GDI itself refuses coordinates past 2^27.
constexpr std::int64_t MaxEllipseSide = 1 << 15;

} // namespace

void TCanvas::Plot(int x, int y, TColor Color)
{
    if (x < 0 || y < 0 || x >= bitmap_.width_ || y >= bitmap_.height_)
        return;
    bitmap_.pixels_[std::size_t(y) * bitmap_.width_ + x] = TBitmap::ToRgb32(Color);
}

void TCanvas::FillSpan(int y, int xFrom, int xTo, TColor Color)
{
    if (y < 0 || y >= bitmap_.height_)
        return;
    xFrom = std::max(xFrom, 0);
    xTo = std::min(xTo, bitmap_.width_);
    if (xFrom >= xTo)
        return;
    auto row = bitmap_.pixels_.begin() + std::ptrdiff_t(y) * bitmap_.width_;
    std::fill(row + xFrom, row + xTo, TBitmap::ToRgb32(Color));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    bitmap_.figures_.Rectangle(*this, bitmap_.width_, bitmap_.height_, x1, y1, x2, y2);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const bool pen = Pen.Style == TPenStyle::psSolid;
    // With no pen the filled box loses its last row and column, as in GDI.
    if (!pen) {
        --x2;
        --y2;
    }
    if (x1 >= x2 || y1 >= y2)
        return;
    const int firstRow = std::max(y1, 0);
    const int endRow = std::min(y2, bitmap_.height_);
    for (int y = firstRow; y < endRow; ++y) {
        const bool edgeRow = pen && (y == y1 || y == y2 - 1);
        if (edgeRow) {
            FillSpan(y, x1, x2, Pen.Color);
            continue;
        }
        if (Brush.Style == TBrushStyle::bsSolid)
            FillSpan(y, pen ? x1 + 1 : x1, pen ? x2 - 1 : x2, Brush.Color);
        if (pen) {
            Plot(x1, y, Pen.Color);
            Plot(x2 - 1, y, Pen.Color);
        }
    }
    bitmap_.Changed();
}

// The outline is the midpoint walk of the inscribed ellipse through the box's pixel centres
// (x1..x2-1, y1..y2-1), stepping x and y on the same error term; the inside of each row
// between its outline pixels is the fill. This gives the very pixels of the GDI ellipse.
void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    bitmap_.figures_.Ellipse(*this, bitmap_.width_, bitmap_.height_, x1, y1, x2, y2);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const std::int64_t a = std::int64_t(x2) - x1 - 1; // diameters between the outline's pixels
    const std::int64_t b = std::int64_t(y2) - y1 - 1;
    if (a < 1 || b < 1 || a > MaxEllipseSide || b > MaxEllipseSide)
        return;
    if (x2 <= 0 || y2 <= 0 || x1 >= bitmap_.width_ || y1 >= bitmap_.height_)
        return;

    // Walk the four quadrants at once, recording for each row the outermost outline pixels.
    // left[r] is the leftmost outline x of row y1 + r; the right side mirrors it.
    const int rows = static_cast<int>(b + 1);
    constexpr int InlineRows = 128;
    std::array<int, InlineRows> inlineLeft{};
    std::array<int, InlineRows> inlineInner{};
    std::vector<int> heapLeft;
    std::vector<int> heapInner;
    int* left = inlineLeft.data();
    int* inner = inlineInner.data(); // innermost outline x on the left side of each row
    if (rows > InlineRows) {
        heapLeft.resize(rows);
        heapInner.resize(rows);
        left = heapLeft.data();
        inner = heapInner.data();
    }
    std::fill(left, left + rows, x2);
    std::fill(inner, inner + rows, x1 - 1);
    auto mark = [&](std::int64_t x, std::int64_t y) {
        const int r = static_cast<int>(y - y1);
        left[r] = std::min(left[r], static_cast<int>(x));
        inner[r] = std::max(inner[r], static_cast<int>(x));
    };

    const std::int64_t b1 = b & 1;
    std::int64_t dx = 4 * (1 - a) * b * b;
    std::int64_t dy = 4 * (b1 + 1) * a * a;
    std::int64_t err = dx + dy + b1 * a * a;
    std::int64_t left_x = x1;
    std::int64_t right_x = x1 + a;
    std::int64_t lower_y = y1 + (b + 1) / 2;
    std::int64_t upper_y = lower_y - b1;
    const std::int64_t stepY = 8 * a * a;
    const std::int64_t stepX = 8 * b * b;
    do {
        mark(left_x, lower_y);
        mark(left_x, upper_y);
        const std::int64_t e2 = 2 * err;
        if (e2 <= dy) {
            ++lower_y;
            --upper_y;
            err += dy += stepY;
        }
        if (e2 >= dx) {
            ++left_x;
            --right_x;
            err += dx += stepX;
        }
    } while (left_x <= right_x);
    // A flat ellipse ends its walk early: finish its tips.
    while (lower_y - upper_y < b) {
        mark(left_x - 1, lower_y++);
        mark(left_x - 1, upper_y--);
    }

    const bool pen = Pen.Style == TPenStyle::psSolid;
    const bool brush = Brush.Style == TBrushStyle::bsSolid;
    for (int r = 0; r < rows; ++r) {
        const int y = y1 + r;
        const int outerLeft = left[r];
        const int innerLeft = inner[r];
        if (outerLeft > innerLeft)
            continue;                   // the walk left this row out
        const int mirror = x1 + x2 - 1; // x and mirror - x are symmetric
        const int outerRight = mirror - outerLeft;
        const int innerRight = mirror - innerLeft;
        if (!pen) {
            if (brush)
                FillSpan(y, outerLeft, outerRight + 1, Brush.Color);
            continue;
        }
        if (brush && innerLeft + 1 < innerRight)
            FillSpan(y, innerLeft + 1, innerRight, Brush.Color);
        FillSpan(y, outerLeft, std::min(innerLeft, innerRight) + 1, Pen.Color);
        FillSpan(y, std::max(innerRight, innerLeft), outerRight + 1, Pen.Color);
    }
    bitmap_.Changed();
}

// Draws the pixels of the line from From up to, but not including, To: one pixel per step of
// the longer axis, the other coordinate rounded to the nearest pixel. Only the steps that can
// land inside the bitmap are walked.
void TCanvas::Line(TPoint From, TPoint To, TColor Color)
{
    const std::int64_t dx = std::int64_t(To.x) - From.x;
    const std::int64_t dy = std::int64_t(To.y) - From.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    const std::int64_t steps = major < 0 ? -major : major;
    if (steps == 0)
        return;
    const int dir = major < 0 ? -1 : 1;
    const std::int64_t start = xMajor ? From.x : From.y;
    const std::int64_t minorStart = xMajor ? From.y : From.x;
    const std::int64_t limit = xMajor ? bitmap_.width_ : bitmap_.height_;

    // Steps t in [0, steps) whose major coordinate start + dir * t lies in [0, limit).
    std::int64_t tFirst = 0;
    std::int64_t tEnd = steps;
    if (dir > 0) {
        tFirst = std::max<std::int64_t>(tFirst, -start);
        tEnd = std::min<std::int64_t>(tEnd, limit - start);
    } else {
        tFirst = std::max<std::int64_t>(tFirst, start - (limit - 1));
        tEnd = std::min<std::int64_t>(tEnd, start + 1);
    }
    if (tFirst >= tEnd)
        return;
    // The minor offset of step t is the nearest whole number to t * minor / steps, halves
    // rounded up: floor((2 t minor + steps) / (2 steps)). Divide once, then carry the
    // remainder from step to step.
    const std::int64_t denominator = 2 * steps;
    std::int64_t offset = CeilDiv(Int128(2) * tFirst * minor - steps + 1, denominator);
    std::int64_t remainder =
        static_cast<std::int64_t>(Int128(2) * tFirst * minor + steps - Int128(offset) * denominator);
    for (std::int64_t t = tFirst; t < tEnd; ++t) {
        const std::int64_t m = start + dir * t;
        const std::int64_t n = minorStart + offset;
        if (xMajor)
            Plot(static_cast<int>(m), n < 0 || n >= bitmap_.height_ ? -1 : static_cast<int>(n), Color);
        else
            Plot(n < 0 || n >= bitmap_.width_ ? -1 : static_cast<int>(n), static_cast<int>(m), Color);
        remainder += 2 * minor;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++offset;
        } else if (remainder < 0) {
            remainder += denominator;
            --offset;
        }
    }
}

// Alternate rule, sampled at whole-pixel points: pixel (x, y) is filled when the point (x, y)
// lies inside, edges on the left and top counting as inside and those on the right and bottom
// not. Each edge spans the rows [top, bottom).
void TCanvas::FillPolygon(std::span<const TPoint> Points, TColor Color)
{
    const std::size_t n = Points.size();
    std::int64_t top = Points[0].y;
    std::int64_t bottom = Points[0].y;
    for (const TPoint p : Points) {
        top = std::min<std::int64_t>(top, p.y);
        bottom = std::max<std::int64_t>(bottom, p.y);
    }
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min<std::int64_t>(bottom, bitmap_.height_);

    constexpr std::size_t InlineCrossings = 64;
    std::array<std::int64_t, InlineCrossings> inlineCrossings{};
    std::vector<std::int64_t> heapCrossings;
    std::int64_t* crossings = inlineCrossings.data();
    if (n > InlineCrossings) {
        heapCrossings.resize(n);
        crossings = heapCrossings.data();
    }

    for (std::int64_t y = top; y < bottom; ++y) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < n; ++i) {
            TPoint p = Points[i];
            TPoint q = Points[(i + 1) % n];
            if (p.y == q.y)
                continue;
            if (p.y > q.y)
                std::swap(p, q);
            if (y < p.y || y >= q.y)
                continue;
            // The first whole x at or right of the edge's crossing with row y.
            const Int128 num = Int128(y - p.y) * (std::int64_t(q.x) - p.x);
            crossings[count++] = p.x + CeilDiv(num, std::int64_t(q.y) - p.y);
        }
        std::sort(crossings, crossings + count);
        for (std::size_t i = 0; i + 1 < count; i += 2) {
            const std::int64_t from = std::max<std::int64_t>(crossings[i], 0);
            const std::int64_t to = std::min<std::int64_t>(crossings[i + 1], bitmap_.width_);
            if (from < to)
                FillSpan(static_cast<int>(y), static_cast<int>(from), static_cast<int>(to), Color);
        }
    }
}

void TCanvas::Polygon(std::span<const TPoint> Points)
{
    bitmap_.figures_.Polygon(*this, bitmap_.width_, bitmap_.height_, Points);
    if (Points.empty())
        return;
    if (Brush.Style == TBrushStyle::bsSolid && Points.size() >= 3)
        FillPolygon(Points, Brush.Color);
    if (Pen.Style == TPenStyle::psSolid) {
        for (std::size_t i = 0; i < Points.size(); ++i)
            Line(Points[i], Points[(i + 1) % Points.size()], Pen.Color);
        if (Points.size() == 1)
            Plot(Points[0].x, Points[0].y, Pen.Color);
    }
    bitmap_.Changed();
}
