#pragma once
// The drawing surface of a TBitmap: pen, brush and the figure operations.
//
// Every figure is drawn pixel-exactly, the way the Windows GDI draws it on a 32-bit bitmap:
// no anti-aliasing, each touched pixel takes exactly the pen or the brush colour, the right and
// bottom edges of a box are left out, polygons fill by the alternate rule. Anything outside the
// bitmap is clipped; nothing is ever written outside its pixels.
#include "Graphics.h"

#include <span>

class TBitmap;

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = TPenStyle::psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

class TCanvas
{
  public:
    explicit TCanvas(TBitmap& Bitmap) : bitmap_(Bitmap) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;

    // Covers x1..x2-1 and y1..y2-1: the outline in the pen, the inside in the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    // The ellipse inscribed in the same box as Rectangle.
    void Ellipse(int x1, int y1, int x2, int y2);
    // The closed polygon through Points: filled by the alternate rule, then outlined along
    // every edge, the last point joining back to the first.
    void Polygon(std::span<const TPoint> Points);

  private:
    void FillSpan(int y, int xFrom, int xTo, TColor Color); // x in [xFrom, xTo)
    void Plot(int x, int y, TColor Color);
    void Line(TPoint From, TPoint To, TColor Color); // leaves out To
    void FillPolygon(std::span<const TPoint> Points, TColor Color);

    TBitmap& bitmap_;
};
