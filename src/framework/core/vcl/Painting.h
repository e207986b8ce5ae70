#pragma once
// The figures that controls paint into the back buffer, pixel by pixel, so that they come out
// the same on every platform. Rectangles are in the bitmap's (device) pixels and are clipped
// to `Clip`. Every colour may be a system colour (ColorToRGB); clNone draws nothing.
#include "Types.h"
#include "graphics/Scale.h"

class TBitmap;

// The colour made lighter (Factor above 100) or darker (below) in value, as HSV has it.
TColor Lighter(TColor Color, int Factor);
TColor Darker(TColor Color, int Factor);

void FillRect(TBitmap& Bitmap, const TRect& Area, TColor Color, const TRect& Clip);
void FillRect(TBitmap& Bitmap, const TRect& Area, TColor Color);

// A gradient from `From` at the top (left) edge to `To` at the bottom (right) edge; gtSolid
// fills with `From`.
void FillGradient(TBitmap& Bitmap, const TRect& Area, TColor From, TColor To, TGradientType Type,
                  const TRect& Clip);

// The 30 percent hatch: 19 of each 8 x 8 tile's pixels, each a form pixel at `Scale` counted
// from the area's top-left.
void FillHatch(TBitmap& Bitmap, const TRect& Area, TColor Color, TScale Scale, const TRect& Clip);

// The one-pixel border of `Area`, a form pixel at `Scale` wide.
void FrameRect(TBitmap& Bitmap, const TRect& Area, TColor Color, TScale Scale, const TRect& Clip);

// `Picture` at `Origin`, each of its pixels a form pixel at `Scale` counted from `Origin`; with
// `Keyed`, the pixels of the colour of its bottom-left pixel are left out. Allocates nothing.
void DrawPicture(TBitmap& Target, TPoint Origin, const TBitmap& Picture, TScale Scale, bool Keyed,
                 const TRect& Clip);
