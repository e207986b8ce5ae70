#pragma once
// A window that covers its output's usable area on the overlay layer, and takes the
// keyboard: the ground of a menu opened with no grab to close it (one a tray host asked for
// over D-Bus, with no input event of ours to grab with). The menu is its popup; what the user
// clicks or types outside the menu comes here.
#include "FirstExpose.h"
#include "qwayland-wlr-layer-shell-unstable-v1.h"

#include <QtWaylandClient/private/qwaylandshellsurface_p.h>

class TLayerShell;

class TMenuCatcherSurface : public QtWaylandClient::QWaylandShellSurface,
                            public QtWayland::zwlr_layer_surface_v1
{
  public:
    TMenuCatcherSurface(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window);
    ~TMenuCatcherSurface() override;

    bool isExposed() const override { return expose_.Configured(); }
    bool handleExpose(const QRegion& region) override;

  protected:
    void zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t width, uint32_t height) override;
    void zwlr_layer_surface_v1_closed() override;

  private:
    TFirstExpose expose_;
};
