/*
 * Shows a window on an output chosen by name and keeps it where a property of the window says,
 * without the toolkit's positioning. The constructor creates the layer surface, sends its first
 * size and margins and commits; afterwards an event filter repeats this whenever the place
 * property changes. The output's geometry is read once, at construction, and all margins are
 * counted from it.
 */
#include "SpillSurface.h"

#include "LayerShell.h"
#include "ShellContract.h"

#include <QtWaylandClient/private/qwaylanddisplay_p.h>
#include <QtWaylandClient/private/qwaylandscreen_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>

#include <QDynamicPropertyChangeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace
{
// The output the window is to show on, by the name the program gave it.
QtWaylandClient::QWaylandScreen* NamedOutput(QtWaylandClient::QWaylandWindow* window)
{
    const QString name = window->window()->property(SpillProperty).toString();
    for (QScreen* screen : QGuiApplication::screens()) {
        auto* output = dynamic_cast<QtWaylandClient::QWaylandScreen*>(screen->handle());
        if (output && !output->isPlaceholder() && screen->name() == name)
            return output;
    }
    // With no match the layer surface is requested with a null output, which leaves the choice to
    // the compositor.
    return nullptr;
}

wl_output* OutputOf(QtWaylandClient::QWaylandScreen* screen)
{
    return screen ? screen->output() : nullptr;
}
} // namespace

TSpillSurface::TSpillSurface(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window)
    : QWaylandShellSurface(Window),
      QtWayland::zwlr_layer_surface_v1(
          Shell.get_layer_surface(Window->wlSurface(), OutputOf(NamedOutput(Window)),
                                  QtWayland::zwlr_layer_shell_v1::layer_top, QStringLiteral("timer-spill")))
{
    if (QtWaylandClient::QWaylandScreen* screen = NamedOutput(Window))
        output_ = screen->geometry();
    set_anchor(anchor_bottom | anchor_right);
    set_exclusive_zone(0);
    // No input at all: an empty input region, and no keyboard.
    wl_region* nothing = Window->display()->createRegion(QRegion());
    wl_surface_set_input_region(Window->wlSurface(), nothing);
    wl_region_destroy(nothing);
    // Comes before the first commit: anchored to one edge on each axis, the surface has to name
    // its own size.
    Place();
    Window->window()->installEventFilter(this);
    Window->commit();
}

TSpillSurface::~TSpillSurface()
{
    destroy();
}

bool TSpillSurface::handleExpose(const QRegion& region)
{
    return expose_.Keep(region);
}

bool TSpillSurface::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == SpillPlaceProperty) {
        Place();
        // Size and margins are pending state, so the move takes effect only with this commit.
        window()->commit();
    }
    return QWaylandShellSurface::eventFilter(watched, event);
}

void TSpillSurface::Place()
{
    const QRect place = window()->window()->property(SpillPlaceProperty).toRect();
    // An unset property reads as an empty rectangle, which leaves the last place standing.
    if (place.isEmpty() || place == placed_)
        return;
    if (!placed_ || placed_->size() != place.size())
        set_size(uint32_t(place.width()), uint32_t(place.height()));
    placed_ = place;
    // Margins run from the output's right and bottom edges to the window's. On an output at 0,0 of
    // 1920x1080, a 300x100 window at 1800,900 gets right 1920 - 2100 = -180 and bottom 1080 - 1000
    // = 80: the negative margin lets 180 pixels hang past the edge.
    set_margin(0, output_.x() + output_.width() - (place.x() + place.width()),
               output_.y() + output_.height() - (place.y() + place.height()), 0);
}

void TSpillSurface::zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t, uint32_t)
{
    ack_configure(serial);
    expose_.Configure(window(), placed_ ? placed_->size() : QSize());
}

void TSpillSurface::zwlr_layer_surface_v1_closed()
{
    // Its output went: the part shown there goes with it.
    window()->window()->hide();
}
