#pragma once
// A window as a layer surface: on the top layer of its output, anchored at the output's
// bottom-right corner with an exclusive zone of 0, so that the compositor keeps it clear of
// the panels. Where the program puts the window becomes the margins from that corner: the
// start-up place (the corner) is margins of 0, right above the panel, and a drag moves the
// margins with the pointer.

#include "FirstExpose.h"
#include "MoveMarker.h"
#include "UsableArea.h"
#include "qwayland-wlr-layer-shell-unstable-v1.h"

#include <QtWaylandClient/private/qwaylandshellsurface_p.h>

#include <QMargins>
#include <QPoint>
#include <QRegion>
#include <QSize>

#include <optional>

class TLayerShell;

class TLayerSurface : public QtWaylandClient::QWaylandShellSurface, public QtWayland::zwlr_layer_surface_v1
{
    Q_OBJECT

  public:
    TLayerSurface(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window);
    ~TLayerSurface() override;

    bool isExposed() const override { return expose_.Configured(); }
    bool handleExpose(const QRegion& region) override;
    void setWindowGeometry(const QRect& rect) override;
    void setWindowPosition(const QPoint& position) override;

    // Where the compositor has the window: the place of the latest move it has arranged. A move
    // is sent only once the one before is arranged, with a marker (TMoveMarker::Mark) whose new
    // size the compositor must tell as it arranges them both: the pointer's events that come
    // before that word were counted from the place before, those after from this one. (KWin
    // arranges its layer surfaces a moment after it reads them, and counts events meanwhile
    // from the place before.)
    [[nodiscard]] QPoint CountedPlace() const { return counted_; }
    // The last button held over the window has been let go: a window dropped on another output
    // than its surface's moves there.
    void Dropped();

  protected:
    void zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t width, uint32_t height) override;
    void zwlr_layer_surface_v1_closed() override;

  private Q_SLOTS:
    // The compositor told the surface of the outputs it is on.
    void SurfaceEntered();

  private:
    // The compositor put the surface on an output: the window's place is where the margins put
    // it there.
    void Entered();
    // The margins that put a window of this size at this place, from the bottom-right corner of
    // the output the surface is on.
    [[nodiscard]] QMargins MarginsFor(const QRect& place) const;
    // Counts the margins from this output's corner from now on, and hears of its changes.
    void CountFrom(QtWaylandClient::QWaylandScreen* output);
    // Makes the window's surface again, on an output that is there (once one comes).
    void MakeAgain();
    void FollowDrop();
    void Resize(QSize size);
    void Move(QPoint position);
    void SendMove();
    void MoveTakenUp();

    // The output the margins count from: the one the surface is on, or, until the compositor
    // says where it put a window that it let choose, the toolkit's idea of it.
    QtWaylandClient::QWaylandScreen* output_ = nullptr;
    QMetaObject::Connection outputChanged_;
    QMetaObject::Connection outputRemoved_;
    bool remaking_ = false;
    // The compositor chooses the output of this surface: it has not said which yet.
    bool choosing_ = false;
    // A drop waits for the compositor to take up the move before it.
    bool dropping_ = false;
    QSize size_;
    // The margins sent; none when the output has changed since.
    std::optional<QMargins> margins_;
    QPoint counted_;
    // Where the toolkit wants the window, and the move sent and not yet arranged.
    QPoint wanted_;
    std::optional<QPoint> moving_;
    unsigned moveNumber_ = 0;
    TFirstExpose expose_;
    TUsableArea usableArea_;
    TMoveMarker marker_;
};
