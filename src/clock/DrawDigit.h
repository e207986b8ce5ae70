#pragma once
// One decimal digit as seven six-sided segments.
#include "graphics/Canvas.h"
#include "graphics/Graphics.h"

#include <array>

struct Segment {
    std::array<TPoint, 7> Points; // offsets from the digit's top-left; the 7th repeats the 1st
    const char* LitFor;           // the digits that light it
};

// In drawing order: upper left, lower left, upper right, lower right, top, middle, bottom.
extern const std::array<Segment, 7> SegmentTable;

// Draws `digit` with its top-left at (x, y): every segment is drawn, lit ones filled with
// OnColour and the others with OffColour, each outlined in yellow. Afterwards the pen is
// yellow and the brush OffColour. A digit outside 0-9 lights nothing.
void DrawDigit(TCanvas& Canvas, int x, int y, TColor OffColour, TColor OnColour, int digit);
