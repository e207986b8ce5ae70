#pragma once
// A menu as a popup of the window it opens over (xdg-shell's popup, given to a layer surface
// by the layer shell), opening at the place the toolkit chose and taking the pointer and the
// keyboard while it shows: a click elsewhere closes it.
#include "FirstExpose.h"
#include "qwayland-xdg-shell.h"

#include <QtWaylandClient/private/qwaylandshellsurface_p.h>

#include <QRegion>

#include <memory>
#include <optional>

class TLayerShell;

class TLayerPopup : public QtWaylandClient::QWaylandShellSurface, public QtWayland::xdg_surface
{
  public:
    TLayerPopup(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window,
                QtWaylandClient::QWaylandWindow* Parent);
    ~TLayerPopup() override;

    bool isExposed() const override { return expose_.Configured(); }
    bool handleExpose(const QRegion& region) override;

  protected:
    void xdg_surface_configure(uint32_t serial) override;

  private:
    class TRole : public QtWayland::xdg_popup
    {
      public:
        TRole(TLayerPopup& Popup, ::xdg_popup* Object) : QtWayland::xdg_popup(Object), popup_(Popup) {}
        ~TRole() override { destroy(); }

      protected:
        void xdg_popup_configure(int32_t x, int32_t y, int32_t width, int32_t height) override;
        void xdg_popup_popup_done() override;

      private:
        TLayerPopup& popup_;
    };

    // Where the parent's picture begins, on the toolkit's screen.
    [[nodiscard]] QPoint ParentOrigin();

    QtWaylandClient::QWaylandWindow* parent_;
    std::unique_ptr<TRole> role_;
    // The place the compositor gave, relative to the parent, until the configure is acked.
    std::optional<QPoint> placed_;
    TFirstExpose expose_;
};
