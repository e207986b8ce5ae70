#include "LayerSurface.h"

#include "LayerShell.h"

#include <QtWaylandClient/private/qwaylanddisplay_p.h>
#include <QtWaylandClient/private/qwaylandscreen_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace
{
constexpr int MarkerPatience = 250; // ms

// The toolkit stands a placeholder in for the outputs while there are none.
bool AnOutputIsThere()
{
    for (QScreen* screen : QGuiApplication::screens()) {
        const auto* output = dynamic_cast<QtWaylandClient::QWaylandScreen*>(screen->handle());
        if (output && !output->isPlaceholder())
            return true;
    }
    return false;
}

wl_output* OutputOf(QtWaylandClient::QWaylandWindow* window)
{
    QtWaylandClient::QWaylandScreen* screen = window->waylandScreen();
    return screen && !screen->isPlaceholder() ? screen->output() : nullptr;
}
} // namespace

TLayerSurface::TLayerSurface(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window)
    : QWaylandShellSurface(Window), QtWayland::zwlr_layer_surface_v1(Shell.get_layer_surface(
                                        Window->wlSurface(), OutputOf(Window),
                                        QtWayland::zwlr_layer_shell_v1::layer_top, QStringLiteral("timer"))),
      usableArea_(Shell, Window, OutputOf(Window), [this] { MoveTakenUp(); })
{
    set_anchor(anchor_bottom | anchor_right);
    set_exclusive_zone(0);
    // Focus on a click, like any window; where the compositor cannot, none at all rather than
    // a window that holds the keyboard for as long as it shows.
    if (QtWayland::zwlr_layer_surface_v1::version() >=
        ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND_SINCE_VERSION)
        set_keyboard_interactivity(keyboard_interactivity_on_demand);
    const QRect place = Window->windowContentGeometry().translated(Window->windowGeometry().topLeft());
    Resize(place.size());
    margins_ = MarginsFor(place);
    set_margin(0, margins_->right(), margins_->bottom(), 0);
    counted_ = wanted_ = place.topLeft();
    // The margins are counted from the output's corner: when the output changes its size, scale
    // or place, the same place takes other margins.
    if (QScreen* screen = Window->window()->screen())
        QObject::connect(screen, &QScreen::geometryChanged, this, [this] {
            margins_.reset();
            if (!moving_)
                SendMove();
        });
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

void TLayerSurface::Resize(QSize size)
{
    if (size != size_ && !size.isEmpty()) {
        size_ = size;
        set_size(uint32_t(size_.width()), uint32_t(size_.height()));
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
    Resize(rect.size());
    Move(window()->windowGeometry().topLeft() + rect.topLeft());
}

void TLayerSurface::setWindowPosition(const QPoint& position)
{
    Move(position);
}

void TLayerSurface::Move(QPoint position)
{
    wanted_ = position;
    if (!moving_)
        SendMove();
}

void TLayerSurface::SendMove()
{
    const QMargins margins = MarginsFor(QRect(wanted_, size_));
    if (margins == margins_) {
        counted_ = wanted_;
        return;
    }
    margins_ = margins;
    set_margin(0, margins.right(), margins.bottom(), 0);
    // A move draws nothing new: its own commit carries the margins, and the marker's commit
    // right after it asks the compositor to say when it has arranged them.
    window()->commit();
    usableArea_.Mark();
    moving_ = wanted_;
    // A compositor that never answers the marker must not hold the window still.
    QTimer::singleShot(MarkerPatience, this, [this, move = ++moveNumber_] {
        if (move == moveNumber_)
            MoveTakenUp();
    });
}

void TLayerSurface::MoveTakenUp()
{
    if (!moving_)
        return;
    counted_ = *moving_;
    moving_.reset();
    ++moveNumber_;
    if (wanted_ != counted_ || !margins_)
        SendMove();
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
    // The compositor took the surface away (its output went): the window is made again, once
    // this surface is done with, on an output that is still there; with none at all (the only
    // monitor unplugged), once one comes. Made with none, it would be taken away at once, and
    // made again, for as long as there is none.
    QPointer<QWindow> shown = window()->window();
    QMetaObject::invokeMethod(
        shown,
        [shown] {
            if (!shown || !shown->isVisible())
                return;
            shown->hide();
            if (AnOutputIsThere()) {
                shown->show();
                return;
            }
            auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
            auto waiting = std::make_shared<QMetaObject::Connection>();
            // Shown once the toolkit has done with the new output: it takes the placeholder
            // away after it tells of the output, and moves the window onto the output then.
            *waiting = QObject::connect(
                app, &QGuiApplication::screenAdded, shown,
                [shown, waiting] {
                    if (!AnOutputIsThere())
                        return;
                    QObject::disconnect(*waiting);
                    shown->show();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
