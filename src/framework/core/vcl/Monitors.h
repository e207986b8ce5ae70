#pragma once
// The desktop as the framework works with it: the monitors, their work areas and the panel.
// Rectangles are in the platform's desktop coordinates; the program's own coordinates put the
// primary monitor's top-left at (0, 0). Tests can put in a desktop of their own.
#include "Backend.h"

#include <optional>
#include <vector>

// Every monitor, the primary first: the platform's, or the one set for testing.
std::vector<TMonitor> Monitors();
// Called when monitors or panels change.
void ForgetDesktop();
// The primary monitor's top-left: (0, 0) of the program's coordinates.
TPoint PrimaryOrigin();
// The work area of the monitor that holds `Point`, or of the nearest one.
TRect WorkAreaNear(TPoint Point);
// The desktop's panel as the program's start-up placement reads it, from the primary monitor's
// work area: the strip left out along the bottom edge or along the right one; with panels
// along both, the bottom-right corner they share (its height the bottom panel's, its width
// the right one's); otherwise the strip along the top or the left edge. None when the work
// area is the whole monitor.
std::optional<TRect> TaskbarRect();
// Replaces the platform's desktop until called again with nullopt.
void SetDesktopForTesting(std::optional<std::vector<TMonitor>> Desktop);
