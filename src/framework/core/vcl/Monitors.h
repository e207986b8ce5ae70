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
// The strip that the work area leaves out along one edge of the primary monitor, if any: the
// bottom one first, then right, top and left.
std::optional<TRect> TaskbarRect();
// Replaces the platform's desktop until called again with nullopt.
void SetDesktopForTesting(std::optional<std::vector<TMonitor>> Desktop);
