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
    // The output's new size and the compositor's word on the area may come in either order.
    if (QScreen* screen = Window->window()->screen())
        outputChanged_ = QObject::connect(screen, &QScreen::geometryChanged, screen, [this] { Publish(); });
}

TUsableArea::~TUsableArea()
{
    QObject::disconnect(outputChanged_);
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
    if (width == 0 || height == 0)
        return;
    told_ = QSize(int(width) + mark_, int(height));
    Publish();
}

void TUsableArea::Publish()
{
    QtWaylandClient::QWaylandScreen* screen = window_->waylandScreen();
    if (!screen || !screen->screen() || told_.isEmpty())
        return;
    const QRect output = screen->geometry();
    const QRect usable(output.x() + output.width() - told_.width(),
                       output.y() + output.height() - told_.height(), told_.width(), told_.height());
    screen->screen()->setProperty(UsableAreaProperty, usable);
}
