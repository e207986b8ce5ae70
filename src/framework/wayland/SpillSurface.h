#pragma once
// The part of the clock that lies over another output while it is dragged there, as a layer
// surface of that output (ShellContract.h, SpillProperty): on the top layer, anchored at the
// output's bottom-right corner like the clock's, at the same place in the toolkit's
// coordinates, and with no input, so that every event of the drag still goes to the clock.
#include "FirstExpose.h"
#include "qwayland-wlr-layer-shell-unstable-v1.h"

#include <QtWaylandClient/private/qwaylandshellsurface_p.h>

#include <QRect>

#include <optional>

class TLayerShell;

class TSpillSurface : public QtWaylandClient::QWaylandShellSurface, public QtWayland::zwlr_layer_surface_v1
{
  public:
    TSpillSurface(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window);
    ~TSpillSurface() override;

    bool isExposed() const override { return expose_.Configured(); }
    bool handleExpose(const QRegion& region) override;
    // The place comes from the window's SpillPlaceProperty, not from the toolkit.
    void setWindowGeometry(const QRect&) override {}
    void setWindowPosition(const QPoint&) override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

  protected:
    void zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t width, uint32_t height) override;
    void zwlr_layer_surface_v1_closed() override;

  private:
    // Sends the size and margins that put the window at the place its property names, on its
    // output.
    void Place();

    QRect output_;
    std::optional<QRect> placed_;
    TFirstExpose expose_;
};
