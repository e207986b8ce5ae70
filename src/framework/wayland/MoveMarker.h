#pragma once
// Tells when the compositor has taken up a move of the window. A layer surface of its own, that
// asks for the whole output and never shows (it has no picture), has its left margin changed
// by a pixel with each move, in a commit right after the move's: the compositor must tell its
// new size in the same arrangement that takes the move up. (KWin arranges layer surfaces a
// moment after it reads them, and counts pointer events meanwhile from the place before.) Only a
// size that carries the latest margin tells (MarkerWidths.h).
#include "MarkerWidths.h"
#include "qwayland-wlr-layer-shell-unstable-v1.h"

#include <QtWaylandClient/private/qwaylandwindow_p.h>

#include <functional>

class TLayerShell;

class TMoveMarker : public QtWayland::zwlr_layer_surface_v1
{
  public:
    TMoveMarker(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window, ::wl_output* Output,
                std::function<void()> Arranged);
    ~TMoveMarker() override;

    // Changes the margin, to be told of the next arrangement.
    void Mark();

  protected:
    void zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t width, uint32_t height) override;

  private:
    ::wl_surface* surface_;
    std::function<void()> arranged_;
    int mark_ = 0;
    TMarkerWidths widths_;
};
