#include "Desktop.h"

#include "X11Desktop.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <limits>

namespace
{
std::optional<DesktopGeometry>& TestDesktop()
{
    static std::optional<DesktopGeometry> desktop;
    return desktop;
}

std::optional<DesktopGeometry>& KnownDesktop()
{
    static std::optional<DesktopGeometry> desktop;
    return desktop;
}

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

MonitorGeometry Geometry(const QScreen* screen, const std::optional<std::vector<TReservedStrip>>& strips)
{
    if (!strips) // off X11: what the toolkit knows
        return {screen->geometry(), screen->availableGeometry()};
    const QRect device = DeviceRect(screen);
    return {screen->geometry(), ToLogical(WorkAreaOf(device, *strips), device, screen->devicePixelRatio())};
}
} // namespace

void SetDesktopForTesting(std::optional<DesktopGeometry> Desktop)
{
    TestDesktop() = std::move(Desktop);
}

void ForgetDesktop()
{
    KnownDesktop().reset();
}

namespace
{
DesktopGeometry ReadDesktop()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    const auto strips = PanelStrips();
    const MonitorGeometry main = Geometry(primary, strips);
    DesktopGeometry desktop{main.Screen, main.WorkArea, {}};
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            desktop.Others.push_back(Geometry(screen, strips));
    return desktop;
}
} // namespace

DesktopGeometry CurrentDesktop()
{
    if (TestDesktop())
        return *TestDesktop();
    if (!KnownDesktop())
        KnownDesktop() = ReadDesktop();
    return *KnownDesktop();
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

QPoint PrimaryOrigin()
{
    if (TestDesktop())
        return TestDesktop()->Screen.topLeft();
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry().topLeft() : QPoint();
}

std::vector<MonitorGeometry> Monitors()
{
    DesktopGeometry desktop = CurrentDesktop();
    std::vector<MonitorGeometry> all{{desktop.Screen, desktop.WorkArea}};
    all.insert(all.end(), desktop.Others.begin(), desktop.Others.end());
    return all;
}

QRect WorkAreaNear(QPoint point)
{
    QRect nearest;
    int best = std::numeric_limits<int>::max();
    for (const MonitorGeometry& monitor : Monitors()) {
        const QRect& s = monitor.Screen;
        const int dx = std::max({s.left() - point.x(), 0, point.x() - s.right()});
        const int dy = std::max({s.top() - point.y(), 0, point.y() - s.bottom()});
        if (dx + dy < best) {
            best = dx + dy;
            nearest = monitor.WorkArea;
        }
    }
    return nearest;
}

std::optional<QRect> TaskbarRect()
{
    const DesktopGeometry desktop = CurrentDesktop();
    const QRect s = desktop.Screen;
    const QRect w = desktop.WorkArea;
    if (s.isEmpty() || w.isEmpty() || w == s)
        return std::nullopt;
    if (w.bottom() < s.bottom())
        return QRect(QPoint(s.left(), w.bottom() + 1), s.bottomRight());
    if (w.right() < s.right())
        return QRect(QPoint(w.right() + 1, s.top()), s.bottomRight());
    if (w.top() > s.top())
        return QRect(s.topLeft(), QPoint(s.right(), w.top() - 1));
    if (w.left() > s.left())
        return QRect(s.topLeft(), QPoint(w.left() - 1, s.bottom()));
    return std::nullopt;
}
