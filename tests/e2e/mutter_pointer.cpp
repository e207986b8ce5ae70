// A pointer for tests on mutter (GNOME's compositor) with no input devices: a session of its
// remote-desktop interface on the session bus, driven by lines on standard input, one per step:
//   move X Y       the pointer to (X, Y) of the monitor: pushed to its left edge, then into
//                  its bottom-left corner, then on from there (a session without a screen cast
//                  has only relative motion). Not through the top-left corner, which opens
//                  GNOME Shell's overview; and left first: on GNOME Shell a first push right or
//                  down was seen to leave the pointer where XWayland never heard of it.
//   push DX DY     the pointer's own way by (DX, DY)
//   down BUTTON    press left, right or middle
//   up BUTTON      release it
//   escape         press and release Escape (GNOME Shell's overview, where it shows, closes)
// Each step is answered by mutter before the next line is read. The session lasts as long as this
// program (mutter ends it when its caller leaves the bus), so a drag can span many lines.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <linux/input-event-codes.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace
{
// run-mutter.sh's virtual monitor is 1920 x 1080.
constexpr int MonitorHeight = 1080;

int ButtonCode(const std::string& name)
{
    return name == "right" ? BTN_RIGHT : name == "middle" ? BTN_MIDDLE : BTN_LEFT;
}

bool Answered(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ErrorMessage)
        std::fprintf(stderr, "mutter_pointer: %s\n", qPrintable(reply.errorMessage()));
    return reply.type() != QDBusMessage::ErrorMessage;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
    QDBusInterface desktop(service, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), service, bus);
    const QDBusReply<QDBusObjectPath> created = desktop.call(QStringLiteral("CreateSession"));
    if (!created.isValid()) {
        std::fprintf(stderr, "mutter_pointer: no remote-desktop session: %s\n",
                     qPrintable(created.error().message()));
        return 1;
    }
    QDBusInterface session(service, created.value().path(), service + QStringLiteral(".Session"), bus);
    if (!Answered(session.call(QStringLiteral("Start"))))
        return 1;
    const auto push = [&](double dx, double dy) {
        return Answered(session.call(QStringLiteral("NotifyPointerMotionRelative"), dx, dy));
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string step;
        words >> step;
        bool done = true;
        if (step == "move") {
            int x = 0;
            int y = 0;
            words >> x >> y;
            done = push(-100000, 0) && push(0, 100000) && push(x, y - (MonitorHeight - 1));
        } else if (step == "push") {
            int dx = 0;
            int dy = 0;
            words >> dx >> dy;
            done = push(dx, dy);
        } else if (step == "escape") {
            constexpr uint Escape = 0xff1b; // XK_Escape
            done = Answered(session.call(QStringLiteral("NotifyKeyboardKeysym"), Escape, true)) &&
                   Answered(session.call(QStringLiteral("NotifyKeyboardKeysym"), Escape, false));
        } else if (step == "down" || step == "up") {
            std::string button;
            words >> button;
            done = Answered(
                session.call(QStringLiteral("NotifyPointerButton"), ButtonCode(button), step == "down"));
        }
        if (!done)
            return 1;
    }
    session.call(QStringLiteral("Stop"));
    return 0;
}
