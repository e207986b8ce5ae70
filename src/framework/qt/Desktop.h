#pragma once
// The geometry of the desktop: the monitors and their work areas, the parts of them that
// panels leave free. Rectangles here are in the toolkit's global coordinates; the window
// functions translate them so that the primary monitor's top-left is (0, 0), as the
// program expects. Tests can put in a desktop of their own.
#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

struct MonitorGeometry {
    QRect Screen;
    QRect WorkArea;
};

struct DesktopGeometry {
    // The primary monitor.
    QRect Screen;
    QRect WorkArea;
    // The other monitors, if any.
    std::vector<MonitorGeometry> Others = {};
};

// Read once and kept until ForgetDesktop: snapping asks at every step of a move.
DesktopGeometry CurrentDesktop();
// Called when monitors or panels change.
void ForgetDesktop();
// The primary monitor's top-left: (0, 0) of the program's coordinates.
QPoint PrimaryOrigin();
// Every monitor, the primary first.
std::vector<MonitorGeometry> Monitors();
// The work area of the monitor that holds `point`, or of the nearest one.
QRect WorkAreaNear(QPoint point);
// The strip that the work area leaves out along one edge of the primary monitor, if any:
// the bottom one first, then right, top and left.
std::optional<QRect> TaskbarRect();

// A point on the root in device pixels, as other programs give it, in the toolkit's
// coordinates: the monitor's top-left stays, the rest is divided by its ratio.
QPoint FromDevicePixels(QPoint device);

// Replaces the real desktop until called again with nullopt.
void SetDesktopForTesting(std::optional<DesktopGeometry> Desktop);
