#include "UsableArea.h"

#include "LayerShell.h"
#include "ShellContract.h"

#include <QtWaylandClient/private/qwaylanddisplay_p.h>
#include <QtWaylandClient/private/qwaylandscreen_p.h>

#include <QScreen>

namespace
{
::wl_surface* NewSurface(QtWaylandClient::QWaylandWindow* window)
{
    return window->display()->compositor()->create_surface();
}
} // namespace

TUsableArea::TUsableArea(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window, ::wl_output* Output,
                         std::function<void()> Arranged)
    : window_(Window), surface_(NewSurface(Window)), arranged_(std::move(Arranged))
{
    init(Shell.get_layer_surface(surface_, Output, QtWayland::zwlr_layer_shell_v1::layer_background,
                                 QStringLiteral("timer-usable-area")));
    set_anchor(anchor_top | anchor_bottom | anchor_left | anchor_right);
    set_exclusive_zone(0);
    wl_surface_commit(surface_);
}

TUsableArea::~TUsableArea()
{
    destroy();
    wl_surface_destroy(surface_);
}

void TUsableArea::Mark()
{
    mark_ = 1 - mark_;
    set_margin(0, 0, 0, mark_);
    wl_surface_commit(surface_);
}

void TUsableArea::zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t width, uint32_t height)
{
    ack_configure(serial);
    arranged_();
    QtWaylandClient::QWaylandScreen* screen = window_->waylandScreen();
    if (!screen || !screen->screen() || width == 0 || height == 0)
        return;
    width += uint32_t(mark_);
    const QRect output = screen->geometry();
    const QRect usable(output.x() + output.width() - int(width), output.y() + output.height() - int(height),
                       int(width), int(height));
    screen->screen()->setProperty(UsableAreaProperty, usable);
}
