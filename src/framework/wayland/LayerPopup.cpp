#include "LayerPopup.h"

#include "LayerShell.h"
#include "MenuCatcherSurface.h"

#include <QtWaylandClient/private/qwaylanddisplay_p.h>
#include <QtWaylandClient/private/qwaylandinputdevice_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>

#include <QWindow>

namespace
{
QRect PictureOnScreen(QtWaylandClient::QWaylandWindow* window)
{
    return window->windowContentGeometry().translated(window->windowGeometry().topLeft());
}
} // namespace

TLayerPopup::TLayerPopup(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window,
                         QtWaylandClient::QWaylandWindow* Parent)
    : QWaylandShellSurface(Window),
      QtWayland::xdg_surface(Shell.Popups().get_xdg_surface(Window->wlSurface())),
      parent_(Parent)
{
    // Opens where the toolkit put it (it keeps a menu on the screen itself); where that is
    // still out of the compositor's bounds, the compositor slides or flips it in.
    const QRect place = PictureOnScreen(Window);
    const QPoint at = place.topLeft() - ParentOrigin();
    QtWayland::xdg_positioner positioner(Shell.Popups().create_positioner());
    positioner.set_size(std::max(1, place.width()), std::max(1, place.height()));
    positioner.set_anchor_rect(at.x(), at.y(), 1, 1);
    positioner.set_anchor(QtWayland::xdg_positioner::anchor_top_left);
    positioner.set_gravity(QtWayland::xdg_positioner::gravity_bottom_right);
    positioner.set_constraint_adjustment(QtWayland::xdg_positioner::constraint_adjustment_slide_x |
                                         QtWayland::xdg_positioner::constraint_adjustment_slide_y |
                                         QtWayland::xdg_positioner::constraint_adjustment_flip_x |
                                         QtWayland::xdg_positioner::constraint_adjustment_flip_y);

    ::xdg_popup* popup = nullptr;
    if (auto* parentPopup = dynamic_cast<TLayerPopup*>(Parent->shellSurface())) {
        popup = get_popup(parentPopup->QtWayland::xdg_surface::object(), positioner.object());
    } else {
        popup = get_popup(nullptr, positioner.object());
        // The clock, or the ground of a menu (MenuCatcherSurface.h).
        if (auto* layer = dynamic_cast<QtWayland::zwlr_layer_surface_v1*>(Parent->shellSurface()))
            layer->get_popup(popup);
    }
    positioner.destroy();
    role_ = std::make_unique<TRole>(*this, popup);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The parent closes its menus before it goes (Qt 6.8 keeps that list itself).
    Parent->addChildPopup(Window);
#endif

    // A menu takes the pointer and the keyboard from the press or key that opened it. Over a
    // menu's ground the ground does that instead: a grab from an input event elsewhere (on the
    // clock, or long before) would be refused, and the menu closed as soon as it opened.
    QtWaylandClient::QWaylandDisplay* display = Window->display();
    if (Window->window()->type() == Qt::Popup && display->lastInputDevice() &&
        !dynamic_cast<TMenuCatcherSurface*>(Parent->shellSurface()))
        role_->grab(display->lastInputDevice()->wl_seat(), display->lastInputSerial());
    Window->commit();
}

TLayerPopup::~TLayerPopup()
{
    role_.reset(); // the popup goes before its surface, as the protocol asks
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    parent_->removeChildPopup(window());
#endif
    destroy();
}

QPoint TLayerPopup::ParentOrigin()
{
    return PictureOnScreen(parent_).topLeft();
}

bool TLayerPopup::handleExpose(const QRegion& region)
{
    return expose_.Keep(region);
}

void TLayerPopup::xdg_surface_configure(uint32_t serial)
{
    ack_configure(serial);
    if (placed_) {
        repositionFromApplyConfigure(ParentOrigin() + *placed_);
        placed_.reset();
    }
    expose_.Configure(window(), window()->windowContentGeometry().size());
}

void TLayerPopup::TRole::xdg_popup_configure(int32_t x, int32_t y, int32_t, int32_t)
{
    popup_.placed_ = QPoint(x, y);
}

void TLayerPopup::TRole::xdg_popup_popup_done()
{
    // A click outside: the menu closes as it would on any desktop.
    popup_.window()->window()->close();
}
