#pragma once
// The monitors of the desktop and their work areas, the parts of them that panels leave free,
// read from the toolkit and the X server. Rectangles are in the toolkit's global coordinates.
#include "Backend.h"
#include "ShellContract.h"

#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

class QScreen;

inline TRect ToTRect(const QRect& r)
{
    return TRect::FromSize(r.x(), r.y(), r.width(), r.height());
}
inline QRect ToQRect(const TRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// Every monitor, the primary first, each with its work area: the monitor less every panel's
// strut (not the toolkit's available geometry, which is wrong with several monitors); on
// Wayland, the usable area our shell learnt from the compositor (UsableAreaProperty), as the
// toolkit knows nothing of the panels there.
std::vector<TMonitor> ReadMonitors();
// A monitor and its work area in device pixels, as the X server has them; nothing off X11.
std::optional<TMonitor> DeviceMonitor(const QScreen* screen);
std::vector<TMonitor> DeviceMonitors();
// A point on the root in device pixels, as other programs give it, in the toolkit's
// coordinates: the monitor's top-left stays, the rest is divided by its ratio.
QPoint FromDevicePixels(QPoint device);
