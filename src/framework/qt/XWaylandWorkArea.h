#pragma once
// The work area that KWin tells the X clients of its XWayland (_NET_WORKAREA on the root), for
// the native Wayland window: KDE Plasma's panel is no layer surface, so the layer shell says
// nothing of it, but KWin keeps it out of the work area it gives X. Asked only of KWin (a
// compositor that offers org_kde_plasma_shell) with DISPLAY set: elsewhere a connection could
// start an XWayland that is started on demand, for a work area nobody sets.
#include <QRect>

#include <functional>
#include <optional>

class QObject;

// The current desktop's work area in the compositor's coordinates; nothing where there is none.
std::optional<QRect> XWaylandWorkArea();
// Calls Changed whenever it changes, as long as Context lives.
void WatchXWaylandWorkArea(QObject* Context, std::function<void()> Changed);
