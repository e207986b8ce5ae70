/*
 * Connects the toolkit to the compositor's layer shell and chooses a surface class for each
 * window. initialize has to succeed first: it binds the popup base that TLayerPopup needs, and
 * gives the pointer tracker a seat where one fits. createShellSurface then sorts windows by type,
 * parent and property, with TLayerSurface as the fallback.
 */
#include "LayerShell.h"

#include "LayerPopup.h"
#include "LayerSurface.h"
#include "MenuCatcherSurface.h"
#include "ShellContract.h"
#include "SpillSurface.h"

#include <QtWaylandClient/private/qwaylanddisplay_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>

#include <QCoreApplication>
#include <QWindow>

#include <optional>

TLayerShell::TLayerShell() : QWaylandShellIntegrationTemplate(4)
{
    // Our windows are where we put them: the toolkit must not pin them to the screen's corner
    // as it does for windows whose shell cannot place them.
    QtWaylandClient::QWaylandWindow::fixedToplevelPositions = false;
}

TLayerShell::~TLayerShell()
{
    if (popups_.isInitialized())
        popups_.destroy();
    // The destroy request came with a later protocol version; sending it to an older object would
    // be a protocol error.
    if (isInitialized() &&
        QtWayland::zwlr_layer_shell_v1::version() >= ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION)
        destroy();
}

bool TLayerShell::initialize(QtWaylandClient::QWaylandDisplay* display)
{
    if (!QWaylandShellIntegrationTemplate::initialize(display))
        return false;
    std::optional<uint32_t> relativePointers;
    std::optional<uint32_t> seat;
    for (const auto& global : display->globals()) {
        if (global.interface == QLatin1String(QtWayland::xdg_wm_base::interface()->name) &&
            !popups_.isInitialized())
            popups_.init(global.registry, int(global.id), 1);
        else if (global.interface ==
                 QLatin1String(QtWayland::zwp_relative_pointer_manager_v1::interface()->name))
            relativePointers = global.id;
        else if (global.interface == QLatin1String("wl_seat") && !seat && global.version >= 5)
            seat = global.id;
    }
    // Bound after the loop, since the relative pointer manager may be listed after the seat; where
    // there is none, the id stays empty.
    if (seat)
        pointer_.Bind(display->wl_registry(), *seat, relativePointers);
    // Without popups the menus could not open: the toolkit's own shell is the better way then.
    if (!popups_.isInitialized())
        return false;
    // Set only once the popups are bound, so a failed start leaves both properties untouched.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->setProperty(MenuCatcherProperty, true);
        app->setProperty(SpillProperty, true);
    }
    return true;
}

QtWaylandClient::QWaylandShellSurface*
TLayerShell::createShellSurface(QtWaylandClient::QWaylandWindow* window)
{
    const Qt::WindowType type = window->window()->type();
    QtWaylandClient::QWaylandWindow* parent = window->transientParent();
    // A popup needs a parent that already has a shell surface; a menu or tooltip without one falls
    // through to the checks below.
    if ((type == Qt::Popup || type == Qt::ToolTip) && parent && parent->shellSurface())
        return new TLayerPopup(*this, window, parent);
    if (window->window()->property(MenuCatcherProperty).toBool())
        return new TMenuCatcherSurface(*this, window);
    if (!window->window()->property(SpillProperty).toString().isEmpty())
        return new TSpillSurface(*this, window);
    return new TLayerSurface(*this, window);
}
