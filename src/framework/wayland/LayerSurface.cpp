#include "LayerSurface.h"

#include "LayerShell.h"
#include "ShellContract.h"

#include <QtWaylandClient/private/qwaylanddisplay_p.h>
#include <QtWaylandClient/private/qwaylandscreen_p.h>
#include <QtWaylandClient/private/qwaylandsurface_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <memory>

namespace
{
constexpr int MarkerPatience = 250; // ms

// A window's first surface goes where the compositor puts a new one (on sway, the output the
// user works on); later ones (shown again from the tray, dropped on another output) go on the
// output it is on.
constexpr char PlacedProperty[] = "timerPlacedOnAnOutput";

QtWaylandClient::QWaylandScreen* ScreenOf(QtWaylandClient::QWaylandWindow* window)
{
    QtWaylandClient::QWaylandScreen* screen = window->waylandScreen();
    return screen && !screen->isPlaceholder() ? screen : nullptr;
}

wl_output* OutputOf(QtWaylandClient::QWaylandWindow* window)
{
    QtWaylandClient::QWaylandScreen* screen = ScreenOf(window);
    return screen && window->window()->property(PlacedProperty).toBool() ? screen->output() : nullptr;
}

// The output that holds the middle of a place, else the nearest to it; none where there is no
// output but the toolkit's placeholder.
QtWaylandClient::QWaylandScreen* OutputUnder(const QRect& place)
{
    const QPoint middle = place.center();
    QtWaylandClient::QWaylandScreen* nearest = nullptr;
    int best = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        auto* output = dynamic_cast<QtWaylandClient::QWaylandScreen*>(screen->handle());
        if (!output || output->isPlaceholder())
            continue;
        const QRect area = output->geometry();
        const int dx = std::max({area.left() - middle.x(), 0, middle.x() - area.right()});
        const int dy = std::max({area.top() - middle.y(), 0, middle.y() - area.bottom()});
        if (!nearest || dx + dy < best) {
            nearest = output;
            best = dx + dy;
        }
    }
    return nearest;
}

// The toolkit stands a placeholder in for the outputs while there are none.
bool AnOutputIsThere()
{
    return OutputUnder(QRect()) != nullptr;
}
} // namespace

TLayerSurface::TLayerSurface(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window)
    : QWaylandShellSurface(Window),
      QtWayland::zwlr_layer_surface_v1(Shell.get_layer_surface(Window->wlSurface(), OutputOf(Window),
                                                               QtWayland::zwlr_layer_shell_v1::layer_top,
                                                               QStringLiteral("timer"))),
      usableArea_(Shell, Window, OutputOf(Window)),
      marker_(Shell, Window, OutputOf(Window), [this] { MoveTakenUp(); })
{
    set_anchor(anchor_bottom | anchor_right);
    set_exclusive_zone(0);
    // Focus on a click, like any window; where the compositor cannot, none at all rather than
    // a window that holds the keyboard for as long as it shows.
    if (QtWayland::zwlr_layer_surface_v1::version() >=
        ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND_SINCE_VERSION)
        set_keyboard_interactivity(keyboard_interactivity_on_demand);
    const QRect place = Window->windowContentGeometry().translated(Window->windowGeometry().topLeft());
    CountFrom(ScreenOf(Window));
    Resize(place.size());
    margins_ = MarginsFor(place);
    set_margin(0, margins_->right(), margins_->bottom(), 0);
    counted_ = wanted_ = place.topLeft();
    // Where the compositor chooses the output, the window counts from the one the surface
    // enters: the toolkit moves the window's screen there (no move where it is the screen the
    // window was made on, which the surface's own news tells). By the signal's name: the
    // toolkit's surface class is not exported.
    choosing_ = !OutputOf(Window);
    QObject::connect(Window->window(), &QWindow::screenChanged, this, [this] { Entered(); });
    QObject::connect(Window->waylandSurface(), SIGNAL(screensChanged()), this, SLOT(SurfaceEntered()));
    // The first commit carries no picture: the compositor answers it with the first configure.
    Window->commit();
}

TLayerSurface::~TLayerSurface()
{
    destroy();
}

void TLayerSurface::CountFrom(QtWaylandClient::QWaylandScreen* output)
{
    output_ = output;
    window()->window()->setProperty(SurfaceOutputProperty,
                                    output_ && output_->screen() ? output_->screen()->name() : QString());
    QObject::disconnect(outputChanged_);
    QObject::disconnect(outputRemoved_);
    // An output that goes takes its surfaces away; some compositors (sway 1.10) do not say so,
    // and leave the surface on no output: the window is made again all the same.
    if (output_ && output_->screen())
        outputRemoved_ = QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, this,
                                          [this, screen = output_->screen()](QScreen* removed) {
                                              if (removed == screen)
                                                  MakeAgain();
                                          });
    // When the output changes its size, scale or place, the same place takes other margins.
    if (output_ && output_->screen())
        outputChanged_ = QObject::connect(output_->screen(), &QScreen::geometryChanged, this, [this] {
            margins_.reset();
            if (!moving_)
                SendMove();
            // A place the output no longer holds (it shrank, or another output took that side)
            // is on another output now: the window goes there, as after a drop.
            Dropped();
        });
}

void TLayerSurface::SurfaceEntered()
{
    // The toolkit's handler, connected first, has queued the window's move to the output the
    // surface entered first: taken now, so that the window's screen is that output.
    QWindowSystemInterface::flushWindowSystemEvents();
    Entered();
}

void TLayerSurface::Entered()
{
    QtWaylandClient::QWaylandScreen* entered = ScreenOf(window());
    if (!choosing_ || !entered)
        return;
    choosing_ = false;
    if (entered == output_)
        return;
    const QMargins margins = margins_.value_or(MarginsFor(QRect(wanted_, size_)));
    CountFrom(entered);
    const QRect area = entered->geometry();
    const QPoint place(area.x() + area.width() - margins.right() - size_.width(),
                       area.y() + area.height() - margins.bottom() - size_.height());
    margins_ = margins;
    counted_ = wanted_ = place;
    window()->window()->setPosition(place);
}

void TLayerSurface::Dropped()
{
    QMetaObject::invokeMethod(this, &TLayerSurface::FollowDrop, Qt::QueuedConnection);
}

void TLayerSurface::FollowDrop()
{
    // Where the compositor has not yet taken up the last move, once it has.
    dropping_ = moving_.has_value();
    QtWaylandClient::QWaylandScreen* target = OutputUnder(QRect(wanted_, size_));
    if (dropping_ || !target || !output_ || target == output_)
        return;
    // A layer surface stays on its output: the window is made again on the other one, where
    // the margins from its corner put it at the same place.
    QPointer<QWindow> shown = window()->window();
    QPointer<QScreen> screen = target->screen();
    QMetaObject::invokeMethod(
        shown,
        [shown, screen] {
            if (!shown || !screen || !shown->isVisible())
                return;
            shown->setScreen(screen);
            shown->hide();
            shown->show();
        },
        Qt::QueuedConnection);
}

QMargins TLayerSurface::MarginsFor(const QRect& place) const
{
    const QRect output = output_ ? output_->geometry() : QRect();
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
    return expose_.Keep(region);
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
    marker_.Mark();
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
    if (dropping_ && !moving_)
        FollowDrop();
}

void TLayerSurface::zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t, uint32_t)
{
    // The size is ours (the surface is anchored at a corner): the configure only says that the
    // surface may be shown.
    ack_configure(serial);
    if (!expose_.Configured())
        window()->window()->setProperty(PlacedProperty, true);
    expose_.Configure(window(), size_);
}

void TLayerSurface::zwlr_layer_surface_v1_closed()
{
    // The compositor took the surface away (its output went).
    MakeAgain();
}

void TLayerSurface::MakeAgain()
{
    // The window is made again, once this surface is done with, on an output that is still
    // there; with none at all (the only monitor unplugged), once one comes. Made with none, it
    // would be taken away at once, and made again, for as long as there is none.
    // Once for this surface, whether the compositor said it closed, its output went, or both.
    if (remaking_)
        return;
    remaking_ = true;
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
