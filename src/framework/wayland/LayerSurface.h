#pragma once
// A window as a layer surface: on the top layer of its output, anchored at the output's
// bottom-right corner with an exclusive zone of 0, so that the compositor keeps it clear of
// the panels. Where the program puts the window becomes the margins from that corner: the
// start-up place (the corner) is margins of 0, right above the panel, and a drag moves the
// margins with the pointer.

#include "UsableArea.h"
#include "qwayland-wlr-layer-shell-unstable-v1.h"

#include <QtWaylandClient/private/qwaylandshellsurface_p.h>

#include <QMargins>
#include <QPoint>
#include <QRegion>
#include <QSize>

#include <deque>
#include <memory>

class TLayerShell;

class TLayerSurface : public QtWaylandClient::QWaylandShellSurface, public QtWayland::zwlr_layer_surface_v1
{
  public:
    TLayerSurface(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window);
    ~TLayerSurface() override;

    bool isExposed() const override { return configured_; }
    bool handleExpose(const QRegion& region) override;
    void setWindowGeometry(const QRect& rect) override;
    void setWindowPosition(const QPoint& position) override;

    // Where the compositor has the window, as far as its answers tell: the place of the latest
    // move it has read (it has answered a sync sent right after it). The pointer's events that
    // come before that answer were counted from the place before. A compositor that takes a
    // move up a moment after reading it (KWin arranges its layer surfaces on a later turn) may
    // count an event or two meanwhile from the place before; a window moved by hand then runs
    // ahead of the pointer by those moves until the pointer's next event.
    [[nodiscard]] QPoint CountedPlace() const { return counted_; }

  protected:
    void zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t width, uint32_t height) override;
    void zwlr_layer_surface_v1_closed() override;

  private:
    // The margins that put a window of this size at this place, from the output's bottom-right.
    [[nodiscard]] QMargins MarginsFor(const QRect& place);
    void Place(const QRect& place);
    void MoveTakenUp();

    class TMoveAnswer;

    QSize size_;
    QMargins margins_;
    QPoint counted_;
    // The moves sent and not yet answered, oldest first, each with its place.
    std::deque<std::unique_ptr<TMoveAnswer>> moves_;
    bool configured_ = false;
    // What the toolkit wanted shown before the compositor's first word.
    QRegion waitingExpose_;
    TUsableArea usableArea_;
};
