#pragma once
// The toolkit's Wayland shell for this program, where the compositor offers wlr-layer-shell:
// every window of ours is a layer surface on the top layer (never in a taskbar, above the
// windows, placed by us), and every menu is a popup of the window it opens over.
#include "PointerTracker.h"
#include "qwayland-wlr-layer-shell-unstable-v1.h"
#include "qwayland-xdg-shell.h"

#include <QtWaylandClient/private/qwaylandshellintegration_p.h>

#include <memory>

namespace QtWaylandClient
{
class QWaylandWindow;
}

// The compositor's popups live in xdg-shell, whose base must answer its pings.
class TPopupBase : public QtWayland::xdg_wm_base
{
  protected:
    void xdg_wm_base_ping(uint32_t serial) override { pong(serial); }
};

class TLayerShell : public QtWaylandClient::QWaylandShellIntegrationTemplate<TLayerShell>,
                    public QtWayland::zwlr_layer_shell_v1
{
  public:
    TLayerShell();
    ~TLayerShell() override;

    bool initialize(QtWaylandClient::QWaylandDisplay* display) override;
    QtWaylandClient::QWaylandShellSurface*
    createShellSurface(QtWaylandClient::QWaylandWindow* window) override;

    [[nodiscard]] TPopupBase& Popups() { return popups_; }

  private:
    TPopupBase popups_;
    TPointerTracker pointer_;
};
