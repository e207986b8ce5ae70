#pragma once
// The geometry of the desktop: the primary screen and its work area, the part of it that
// panels leave free. Tests can put in a desktop of their own.
#include <QRect>

#include <optional>
#include <vector>

struct DesktopGeometry {
    QRect Screen;
    QRect WorkArea;
};

DesktopGeometry PrimaryDesktop();
// Every monitor's rectangle.
std::vector<QRect> ScreenRects();
// The work area of the monitor that holds `point`, or of the nearest one.
QRect WorkAreaNear(QPoint point);
// The strip that the work area leaves out at one edge of the primary screen, if any.
std::optional<QRect> TaskbarRect();

// Replaces the real desktop until called again with nullopt.
void SetDesktopForTesting(std::optional<DesktopGeometry> Desktop);
