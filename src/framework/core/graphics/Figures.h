#pragma once
// The figures drawn on a bitmap since one covered it whole, kept so that the picture can be
// drawn again at a fractional scale, crisp.
//
// A picture scaled pixel by pixel by 1.5 gives its pixels one or two device pixels each, by
// where they lie: two alike figures come out of different widths. Drawn again from its figures,
// each figure is drawn as on the bitmap and then scaled from its own top-left, snapped to a
// device pixel, so figures of one shape come out alike wherever they lie.
#include "Canvas.h"
#include "Scale.h"

#include <memory>
#include <span>
#include <vector>

class TBitmap;

class TFigureLog
{
  public:
    // Whether the figures alone give the whole picture: the first of them covered it.
    [[nodiscard]] bool Whole() const { return whole_; }
    [[nodiscard]] std::size_t Count() const { return figures_.size(); }

    void Rectangle(const TCanvas& Canvas, int Width, int Height, int x1, int y1, int x2, int y2);
    void Ellipse(const TCanvas& Canvas, int Width, int Height, int x1, int y1, int x2, int y2);
    void Polygon(const TCanvas& Canvas, int Width, int Height, std::span<const TPoint> Points);
    // The pixels changed some other way: the figures no longer give the picture.
    void Forget();

    // Draws the picture into `Target`, which is the bitmap's size at `Scale`, when Whole().
    // Each figure is drawn first into `Scratch`, which is made or grown as it needs.
    void DrawScaled(TBitmap& Target, TScale Scale, std::unique_ptr<TBitmap>& Scratch) const;

  private:
    enum class TKind { Rectangle, Ellipse, Polygon };
    struct TFigure {
        TKind Kind = TKind::Rectangle;
        TPen Pen{};
        TBrush Brush{};
        TPoint BoxFrom{}; // the part of the bitmap it may touch: [BoxFrom, BoxTo)
        TPoint BoxTo{};
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a rectangle's or ellipse's box
        std::size_t FirstPoint = 0;         // a polygon's points in points_
        std::size_t PointCount = 0;
    };
    void Add(const TCanvas& Canvas, int Width, int Height, TFigure Figure, TPoint From, TPoint To);
    void DrawAtOrigin(TCanvas& Canvas, const TFigure& Figure) const;

    std::vector<TFigure> figures_;
    std::vector<TPoint> points_;
    bool whole_ = false;
};
