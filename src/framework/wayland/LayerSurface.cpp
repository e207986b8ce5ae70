#include "LayerSurface.h"

#include "LayerShell.h"

#include <QtWaylandClient/private/qwaylanddisplay_p.h>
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

// The compositor's answer to a sync sent right after a move: the move has been read.
class TLayerSurface::TMoveAnswer : public QtWayland::wl_callback
{
  public:
    TMoveAnswer(TLayerSurface& Surface, ::wl_callback* Sync, QPoint Place)
        : QtWayland::wl_callback(Sync), place(Place), surface_(Surface)
    {
    }
    ~TMoveAnswer() override { wl_callback_destroy(object()); }

    const QPoint place;

  protected:
    // The surface forgets this answer, and so deletes it: nothing here may follow.
    void callback_done(uint32_t) override { surface_.MoveTakenUp(); }

  private:
    TLayerSurface& surface_;
};

TLayerSurface::TLayerSurface(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window)
    : QWaylandShellSurface(Window), QtWayland::zwlr_layer_surface_v1(Shell.get_layer_surface(
                                        Window->wlSurface(), OutputOf(Window),
                                        QtWayland::zwlr_layer_shell_v1::layer_top, QStringLiteral("timer"))),
      usableArea_(Shell, Window, OutputOf(Window))
{
    set_anchor(anchor_bottom | anchor_right);
    set_exclusive_zone(0);
    // Focus on a click, like any window; where the compositor cannot, none at all rather than
    // a window that holds the keyboard for as long as it shows.
    if (QtWayland::zwlr_layer_surface_v1::version() >=
        ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND_SINCE_VERSION)
        set_keyboard_interactivity(keyboard_interactivity_on_demand);
    const QRect place = Window->windowContentGeometry().translated(Window->windowGeometry().topLeft());
    Place(place);
    counted_ = place.topLeft();
    // The first commit carries no picture: the compositor answers it with the first configure.
    Window->commit();
}

TLayerSurface::~TLayerSurface()
{
    destroy();
}

QMargins TLayerSurface::MarginsFor(const QRect& place)
{
    const QRect output = window()->waylandScreen() ? window()->waylandScreen()->geometry() : QRect();
    const int right = output.x() + output.width() - (place.x() + place.width());
    const int bottom = output.y() + output.height() - (place.y() + place.height());
    return {0, 0, right, bottom};
}

void TLayerSurface::Place(const QRect& place)
{
    if (place.size() != size_ && !place.isEmpty()) {
        size_ = place.size();
        set_size(uint32_t(size_.width()), uint32_t(size_.height()));
    }
    const QMargins margins = MarginsFor(place);
    if (margins != margins_) {
        margins_ = margins;
        set_margin(0, margins.right(), margins.bottom(), 0);
    }
}

bool TLayerSurface::handleExpose(const QRegion& region)
{
    if (configured_ || region.isEmpty())
        return false;
    waitingExpose_ = region;
    return true;
}

void TLayerSurface::setWindowGeometry(const QRect& rect)
{
    Place(QRect(window()->windowGeometry().topLeft() + rect.topLeft(), rect.size()));
}

void TLayerSurface::setWindowPosition(const QPoint& position)
{
    Place(QRect(position, size_));
    // A move draws nothing new: its own commit carries the margins.
    window()->commit();
    const QPoint asked = moves_.empty() ? counted_ : moves_.back()->place;
    if (position != asked)
        moves_.push_back(std::make_unique<TMoveAnswer>(
            *this, wl_display_sync(window()->display()->wl_display()), position));
}

void TLayerSurface::MoveTakenUp()
{
    counted_ = moves_.front()->place;
    moves_.pop_front();
}

void TLayerSurface::zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t, uint32_t)
{
    // The size is ours (the surface is anchored at a corner): the configure only says that the
    // surface may be shown.
    ack_configure(serial);
    if (configured_)
        return;
    configured_ = true;
    const QRegion expose = waitingExpose_.isEmpty() ? QRegion(QRect(QPoint(), size_)) : waitingExpose_;
    waitingExpose_ = {};
    window()->handleExpose(expose);
}

void TLayerSurface::zwlr_layer_surface_v1_closed()
{
    // The compositor took the surface away (its output went): the window is made again, on an
    // output that is still there, once this surface is done with.
    QWindow* shown = window()->window();
    QMetaObject::invokeMethod(
        shown,
        [shown] {
            if (shown->isVisible()) {
                shown->hide();
                shown->show();
            }
        },
        Qt::QueuedConnection);
}
