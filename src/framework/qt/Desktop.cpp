#include "Desktop.h"

#include "SwayIpc.h"
#include "X11DesktopWatcher.h"
#include "XWaylandWorkArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>

#include <cmath>
#include <limits>

namespace
{
// A work area found in device pixels, in the toolkit's coordinates: the monitor's top-left
// stays where it is and the rest is divided by its ratio, rounded inwards so that a window
// inside the logical area is inside the device area too.
QRect ToLogical(const QRect& device, const QRect& monitorDevice, qreal ratio)
{
    const QPoint o = monitorDevice.topLeft();
    const int left = o.x() + int(std::ceil((device.left() - o.x()) / ratio));
    const int top = o.y() + int(std::ceil((device.top() - o.y()) / ratio));
    const int right = o.x() + int(std::floor((device.left() + device.width() - o.x()) / ratio));
    const int bottom = o.y() + int(std::floor((device.top() + device.height() - o.y()) / ratio));
    return QRect(left, top, right - left, bottom - top);
}

// A monitor in device pixels: its top-left is the same in both, its size times its ratio.
QRect DeviceRect(const QScreen* screen)
{
    const QRect logical = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    return {logical.topLeft(), QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio))};
}

// On sway's XWayland, the work area less sway's bars, which sway tells X clients nothing of.
QRect SwayKeeps(const QRect& area, const QRect& monitor)
{
    if (!OnSwayXWayland())
        return area;
    const std::optional<QRect> usable = SwayUsableArea(monitor);
    return usable ? area & *usable : area;
}

TMonitor Geometry(const QScreen* screen, const std::optional<std::vector<TReservedStrip>>& strips)
{
    if (!strips) { // off X11: what the toolkit knows, or what our Wayland shell has learnt
        const QVariant property = screen->property(UsableAreaProperty);
        QRect usable = property.isValid() ? property.toRect() : screen->availableGeometry();
        // Where the layer shell has told of no panel, KWin may still keep one of its own (KDE
        // Plasma 5's) out of the work area it tells XWayland. Not before the layer shell has
        // told its area: KWin 6 keeps Plasma's panel out of both, and the layer shell counts
        // the clock's place from the edges of what it leaves.
        if (const std::optional<QRect> x = XWaylandWorkArea();
            x && property.isValid() && usable == screen->geometry())
            if (const QRect kept = *x & screen->geometry(); !kept.isEmpty())
                usable = kept;
        return {ToTRect(screen->geometry()), ToTRect(usable)};
    }
    const QRect device = DeviceRect(screen);
    return {ToTRect(screen->geometry()), ToTRect(ToLogical(SwayKeeps(WorkAreaOf(device, *strips), device),
                                                           device, screen->devicePixelRatio()))};
}
} // namespace

std::vector<TMonitor> ReadMonitors()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    const auto strips = PanelStrips();
    std::vector<TMonitor> monitors{Geometry(primary, strips)};
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            monitors.push_back(Geometry(screen, strips));
    return monitors;
}

std::optional<TMonitor> DeviceMonitor(const QScreen* screen)
{
    const auto strips = PanelStrips();
    if (!screen || !strips)
        return std::nullopt;
    const QRect device = DeviceRect(screen);
    return TMonitor{ToTRect(device), ToTRect(SwayKeeps(WorkAreaOf(device, *strips), device))};
}

std::vector<TMonitor> DeviceMonitors()
{
    std::vector<TMonitor> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        if (const auto monitor = DeviceMonitor(screen))
            monitors.push_back(*monitor);
    return monitors;
}

QPoint FromDevicePixels(QPoint device)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = DeviceRect(screen);
        const qreal ratio = screen->devicePixelRatio();
        if (area.contains(device))
            return area.topLeft() +
                   QPoint(qRound((device.x() - area.x()) / ratio), qRound((device.y() - area.y()) / ratio));
    }
    return device;
}
