#pragma once
// The usable area of a window's output: the output less the panels' exclusive zones, which
// only the compositor knows. A layer surface that asks for all of it (anchored at every edge,
// no size of its own, an exclusive zone of 0) is told its size and never shows (it has no
// picture). Our windows are anchored at the output's bottom-right corner, which the compositor
// puts at the usable area's, so in the toolkit's coordinates (where margins of 0 are the
// output's corner) the usable area ends at the output's corner and spans the size told. It is
// given to the window's screen as its property UsableAreaProperty (ShellContract.h), where the
// program reads its work area.
#include "qwayland-wlr-layer-shell-unstable-v1.h"

#include <QtWaylandClient/private/qwaylandwindow_p.h>

class QScreen;

class TLayerShell;

class TUsableArea : public QtWayland::zwlr_layer_surface_v1
{
  public:
    TUsableArea(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window, ::wl_output* Output);
    ~TUsableArea() override;

  protected:
    void zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t width, uint32_t height) override;

  private:
    // The area told last, on the window's output as it is now.
    void Publish();
    // Hears of the changes of the window's output.
    void Follow(QScreen* output);

    QtWaylandClient::QWaylandWindow* window_;
    ::wl_surface* surface_;
    QSize told_;
    QMetaObject::Connection screenChanged_;
    QMetaObject::Connection outputChanged_;
};
