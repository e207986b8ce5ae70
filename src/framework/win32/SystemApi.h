#pragma once
// The system's own headers, for the back end: its window functions in the screen's pixels.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
