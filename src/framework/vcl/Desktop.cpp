#include "Desktop.h"

#include <QGuiApplication>
#include <QScreen>

#include <limits>

namespace {
std::optional<DesktopGeometry>& TestDesktop()
{
    static std::optional<DesktopGeometry> desktop;
    return desktop;
}
} // namespace

void SetDesktopForTesting(std::optional<DesktopGeometry> Desktop)
{
    TestDesktop() = Desktop;
}

DesktopGeometry PrimaryDesktop()
{
    if (TestDesktop())
        return *TestDesktop();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {screen->geometry(), screen->availableGeometry()};
}

std::vector<QRect> ScreenRects()
{
    if (TestDesktop())
        return {TestDesktop()->Screen};
    std::vector<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens())
        rects.push_back(screen->geometry());
    return rects;
}

QRect WorkAreaNear(QPoint point)
{
    if (TestDesktop())
        return TestDesktop()->WorkArea;
    const QScreen* nearest = nullptr;
    int best = std::numeric_limits<int>::max();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const int dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
        const int dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
        if (dx + dy < best) {
            best = dx + dy;
            nearest = screen;
        }
    }
    return nearest ? nearest->availableGeometry() : QRect();
}

std::optional<QRect> TaskbarRect()
{
    const DesktopGeometry desktop = PrimaryDesktop();
    const QRect s = desktop.Screen;
    const QRect w = desktop.WorkArea;
    if (s.isEmpty() || w.isEmpty() || w == s)
        return std::nullopt;
    if (w.bottom() < s.bottom())
        return QRect(QPoint(s.left(), w.bottom() + 1), s.bottomRight());
    if (w.top() > s.top())
        return QRect(s.topLeft(), QPoint(s.right(), w.top() - 1));
    if (w.right() < s.right())
        return QRect(QPoint(w.right() + 1, s.top()), s.bottomRight());
    if (w.left() > s.left())
        return QRect(s.topLeft(), QPoint(w.left() - 1, s.bottom()));
    return std::nullopt;
}
