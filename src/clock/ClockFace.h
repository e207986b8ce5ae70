#pragma once
// One tick of the clock: wipe the picture, move the count on, draw the colons and digits.
#include "ElapsedCounter.h"
#include "graphics/Canvas.h"

constexpr int ClockWidth = 256;
constexpr int ClockHeight = 82;

// Draws on the 256 x 82 clock picture. Yellow is the picture's key colour: only the black
// colon dots and the black insides of lit segments are meant to show.
void TickClock(TCanvas& Canvas, ElapsedCounter& Counter);
