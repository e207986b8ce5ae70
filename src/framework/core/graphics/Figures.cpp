#include "Figures.h"

#include "Bitmap.h"

#include <algorithm>
#include <cstdint>

namespace
{
// A picture drawn on again and again without ever being covered whole keeps no figures past
// this many: it is then scaled pixel by pixel.
constexpr std::size_t MaxFigures = 4096;
// Figures far outside the picture are not kept: their coordinates, moved to their own
// top-left, must stay well inside an int.
constexpr std::int64_t MaxCoordinate = std::int64_t(1) << 28;

bool Sane(std::int64_t v)
{
    return v > -MaxCoordinate && v < MaxCoordinate;
}

// A pixel that no figure drew: every colour a canvas writes has its top byte set.
constexpr std::uint32_t Untouched = 0;
} // namespace

void TFigureLog::Forget()
{
    figures_.clear();
    points_.clear();
    whole_ = false;
}

void TFigureLog::Add(const TCanvas& Canvas, int Width, int Height, TFigure Figure, TPoint From, TPoint To)
{
    if (!whole_)
        return;
    if (!Sane(From.x) || !Sane(From.y) || !Sane(To.x) || !Sane(To.y) || figures_.size() >= MaxFigures) {
        Forget();
        return;
    }
    Figure.Pen = Canvas.Pen;
    Figure.Brush = Canvas.Brush;
    Figure.BoxFrom = {std::clamp(From.x, 0, Width), std::clamp(From.y, 0, Height)};
    Figure.BoxTo = {std::clamp(To.x, 0, Width), std::clamp(To.y, 0, Height)};
    if (Figure.BoxFrom.x >= Figure.BoxTo.x || Figure.BoxFrom.y >= Figure.BoxTo.y)
        return; // touches nothing
    figures_.push_back(Figure);
}

void TFigureLog::Rectangle(const TCanvas& Canvas, int Width, int Height, int x1, int y1, int x2, int y2)
{
    const TPoint from{std::min(x1, x2), std::min(y1, y2)};
    const TPoint to{std::max(x1, x2), std::max(y1, y2)};
    // A solid box over every pixel starts the figures anew; without a pen its last row and
    // column are left out.
    const int edge = Canvas.Pen.Style == TPenStyle::psSolid ? 0 : 1;
    if (Canvas.Brush.Style == TBrushStyle::bsSolid && from.x <= 0 && from.y <= 0 && to.x - edge >= Width &&
        to.y - edge >= Height) {
        figures_.clear();
        points_.clear();
        whole_ = true;
    }
    Add(Canvas, Width, Height, {.Kind = TKind::Rectangle, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2}, from, to);
}

void TFigureLog::Ellipse(const TCanvas& Canvas, int Width, int Height, int x1, int y1, int x2, int y2)
{
    Add(Canvas, Width, Height, {.Kind = TKind::Ellipse, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2},
        {std::min(x1, x2), std::min(y1, y2)}, {std::max(x1, x2), std::max(y1, y2)});
}

void TFigureLog::Polygon(const TCanvas& Canvas, int Width, int Height, std::span<const TPoint> Points)
{
    if (!whole_ || Points.empty())
        return;
    TPoint from = Points[0];
    TPoint to = Points[0];
    for (const TPoint p : Points) {
        from = {std::min(from.x, p.x), std::min(from.y, p.y)};
        to = {std::max(to.x, p.x), std::max(to.y, p.y)};
    }
    if (!Sane(to.x) || !Sane(to.y)) {
        Forget();
        return;
    }
    const std::size_t before = figures_.size();
    // The outline takes in its right and bottom points.
    Add(Canvas, Width, Height,
        {.Kind = TKind::Polygon, .FirstPoint = points_.size(), .PointCount = Points.size()}, from,
        {to.x + 1, to.y + 1});
    if (figures_.size() > before)
        points_.insert(points_.end(), Points.begin(), Points.end());
}

// The figure moved so that its box's top-left is the canvas's.
void TFigureLog::DrawAtOrigin(TCanvas& Canvas, const TFigure& Figure) const
{
    const int dx = Figure.BoxFrom.x;
    const int dy = Figure.BoxFrom.y;
    Canvas.Pen = Figure.Pen;
    Canvas.Brush = Figure.Brush;
    switch (Figure.Kind) {
    case TKind::Rectangle:
        Canvas.Rectangle(Figure.x1 - dx, Figure.y1 - dy, Figure.x2 - dx, Figure.y2 - dy);
        return;
    case TKind::Ellipse:
        Canvas.Ellipse(Figure.x1 - dx, Figure.y1 - dy, Figure.x2 - dx, Figure.y2 - dy);
        return;
    case TKind::Polygon: {
        constexpr std::size_t InlinePoints = 16;
        TPoint inlinePoints[InlinePoints];
        std::vector<TPoint> heapPoints;
        TPoint* moved = inlinePoints;
        if (Figure.PointCount > InlinePoints) {
            heapPoints.resize(Figure.PointCount);
            moved = heapPoints.data();
        }
        for (std::size_t i = 0; i < Figure.PointCount; ++i) {
            const TPoint p = points_[Figure.FirstPoint + i];
            moved[i] = {p.x - dx, p.y - dy};
        }
        Canvas.Polygon({moved, Figure.PointCount});
        return;
    }
    }
}

void TFigureLog::DrawScaled(TBitmap& Target, TScale Scale, std::unique_ptr<TBitmap>& Scratch) const
{
    int most = 0;
    int tallest = 0;
    for (const TFigure& f : figures_) {
        most = std::max(most, f.BoxTo.x - f.BoxFrom.x);
        tallest = std::max(tallest, f.BoxTo.y - f.BoxFrom.y);
    }
    if (most == 0)
        return;
    if (!Scratch || Scratch->Width() < most || Scratch->Height() < tallest)
        Scratch = std::make_unique<TBitmap>(std::max(most, Scratch ? Scratch->Width() : 0),
                                            std::max(tallest, Scratch ? Scratch->Height() : 0));
    TBitmap& scratch = *Scratch;
    const int stride = scratch.Width();
    const auto drawn = scratch.Bits();
    auto out = Target.Bits();
    for (const TFigure& f : figures_) {
        const int w = f.BoxTo.x - f.BoxFrom.x;
        const int h = f.BoxTo.y - f.BoxFrom.y;
        for (int j = 0; j < h; ++j)
            std::fill_n(drawn.begin() + std::ptrdiff_t(j) * stride, w, Untouched);
        DrawAtOrigin(*scratch.Canvas(), f);
        // Each pixel the figure drew becomes a box of device pixels counted from the figure's
        // own snapped top-left.
        const int left = Scale.Px(f.BoxFrom.x);
        const int top = Scale.Px(f.BoxFrom.y);
        for (int j = 0; j < h; ++j) {
            const int rowFrom = std::max(top + Scale.Px(j), 0);
            const int rowTo = std::min(top + Scale.Px(j + 1), Target.Height());
            const std::uint32_t* in = drawn.data() + std::ptrdiff_t(j) * stride;
            for (int i = 0; i < w; ++i) {
                if (in[i] == Untouched)
                    continue;
                const int from = std::max(left + Scale.Px(i), 0);
                const int to = std::min(left + Scale.Px(i + 1), Target.Width());
                for (int y = rowFrom; y < rowTo; ++y)
                    std::fill(out.begin() + std::ptrdiff_t(y) * Target.Width() + from,
                              out.begin() + std::ptrdiff_t(y) * Target.Width() + std::max(from, to), in[i]);
            }
        }
    }
}
