/*
 * Measures the free part of an output with a full-size layer surface that has no buffer, and
 * publishes it as a property of the window's screen. The size comes from configure events, the
 * position from the screen's geometry, so the rectangle is worked out again when either changes or
 * the window changes screen.
 */
#include "UsableArea.h"

#include "LayerShell.h"
#include "ShellContract.h"

#include <QtWaylandClient/private/qwaylanddisplay_p.h>
#include <QtWaylandClient/private/qwaylandscreen_p.h>

#include <QScreen>
#include <QWindow>

namespace
{
::wl_surface* NewSurface(QtWaylandClient::QWaylandWindow* window)
{
    return window->display()->compositor()->create_surface();
}
} // namespace

TUsableArea::TUsableArea(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window, ::wl_output* Output)
    : window_(Window), surface_(NewSurface(Window))
{
    init(Shell.get_layer_surface(surface_, Output, QtWayland::zwlr_layer_shell_v1::layer_background,
                                 QStringLiteral("timer-usable-area")));
    set_anchor(anchor_top | anchor_bottom | anchor_left | anchor_right);
    set_exclusive_zone(0);
    wl_surface_commit(surface_);
    // The output's new size and the compositor's word on the area may come in either order;
    // the window is moved to the screen the compositor put it on after its first word.
    Follow(Window->window()->screen());
    screenChanged_ = QObject::connect(Window->window(), &QWindow::screenChanged, Window->window(),
                                      [this](QScreen* screen) {
                                          Follow(screen);
                                          Publish();
                                      });
}

TUsableArea::~TUsableArea()
{
    // Both lambdas capture this, while their context objects are the window and the screen, so the
    // connections would otherwise outlive this object.
    QObject::disconnect(screenChanged_);
    QObject::disconnect(outputChanged_);
    destroy();
    wl_surface_destroy(surface_);
}

void TUsableArea::Follow(QScreen* output)
{
    // Drops the former screen first, so that at most one screen's geometry changes are heard.
    QObject::disconnect(outputChanged_);
    if (output)
        outputChanged_ = QObject::connect(output, &QScreen::geometryChanged, output, [this] { Publish(); });
}

void TUsableArea::zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t width, uint32_t height)
{
    ack_configure(serial);
    // A zero dimension means the compositor leaves the size to the client, so it tells nothing
    // about the area; the last size is kept.
    if (width == 0 || height == 0)
        return;
    told_ = QSize(int(width), int(height));
    Publish();
}

void TUsableArea::Publish()
{
    QtWaylandClient::QWaylandScreen* screen = window_->waylandScreen();
    if (!screen || !screen->screen() || told_.isEmpty())
        return;
    const QRect output = screen->geometry();
    // For an output at 0,0 of 1920x1080 and a told size of 1920x1040, this gives 0,40 with
    // 1920x1040. The 40 pixels are taken from the top even when the panel is at the bottom.
    const QRect usable(output.x() + output.width() - told_.width(),
                       output.y() + output.height() - told_.height(), told_.width(), told_.height());
    screen->screen()->setProperty(UsableAreaProperty, usable);
}
