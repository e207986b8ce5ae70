#include "MenuCatcherSurface.h"

#include "LayerShell.h"

#include <QtWaylandClient/private/qwaylandscreen_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>

#include <QWindow>

namespace
{
wl_output* OutputOf(QtWaylandClient::QWaylandWindow* window)
{
    QtWaylandClient::QWaylandScreen* screen = window->waylandScreen();
    return screen && !screen->isPlaceholder() ? screen->output() : nullptr;
}
} // namespace

TMenuCatcherSurface::TMenuCatcherSurface(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window)
    : QWaylandShellSurface(Window),
      QtWayland::zwlr_layer_surface_v1(Shell.get_layer_surface(Window->wlSurface(), OutputOf(Window),
                                                               QtWayland::zwlr_layer_shell_v1::layer_overlay,
                                                               QStringLiteral("timer-menu")))
{
    // The output's usable area, where the clock and its menus are counted from (UsableArea.h):
    // the panels stay out, and a click on one goes to the panel.
    set_anchor(anchor_top | anchor_bottom | anchor_left | anchor_right);
    set_exclusive_zone(0);
    set_keyboard_interactivity(1); // exclusive: Escape and the arrows come here
    set_size(0, 0);
    Window->commit();
}

TMenuCatcherSurface::~TMenuCatcherSurface()
{
    destroy();
}

bool TMenuCatcherSurface::handleExpose(const QRegion& region)
{
    return expose_.Keep(region);
}

void TMenuCatcherSurface::zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t width, uint32_t height)
{
    ack_configure(serial);
    // In the toolkit's coordinates the usable area ends at the output's corner, as the clock's
    // does: the menu opens over the catcher where the clock's coordinates put it.
    QtWaylandClient::QWaylandScreen* screen = window()->waylandScreen();
    if (width > 0 && height > 0 && screen) {
        const QRect output = screen->geometry();
        window()->setGeometry(QRect(output.x() + output.width() - int(width),
                                    output.y() + output.height() - int(height), int(width), int(height)));
    }
    expose_.Configure(window(), window()->windowContentGeometry().size());
}

void TMenuCatcherSurface::zwlr_layer_surface_v1_closed()
{
    // Its output went: the menu over it goes too.
    window()->window()->close();
}
