/*
 * Mark flips the left margin and commits; each configure that follows is acked, and its width
 * decides whether the callback runs.
 */
#include "MoveMarker.h"

#include "LayerShell.h"

#include <QtWaylandClient/private/qwaylanddisplay_p.h>

TMoveMarker::TMoveMarker(TLayerShell& Shell, QtWaylandClient::QWaylandWindow* Window, ::wl_output* Output,
                         std::function<void()> Arranged)
    : surface_(Window->display()->compositor()->create_surface()), arranged_(std::move(Arranged))
{
    init(Shell.get_layer_surface(surface_, Output, QtWayland::zwlr_layer_shell_v1::layer_background,
                                 QStringLiteral("timer-move-marker")));
    set_anchor(anchor_top | anchor_bottom | anchor_left | anchor_right);
    set_exclusive_zone(0);
    wl_surface_commit(surface_);
}

TMoveMarker::~TMoveMarker()
{
    // The layer role goes before the wl_surface that carries it.
    destroy();
    wl_surface_destroy(surface_);
}

void TMoveMarker::Mark()
{
    mark_ = 1 - mark_;
    set_margin(0, 0, 0, mark_);
    wl_surface_commit(surface_);
}

void TMoveMarker::zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t width, uint32_t)
{
    ack_configure(serial);
    // The first configure passes whatever the margin, so arranged_ must bear a call with no move
    // pending.
    if (widths_.TellsTheLatest(width, mark_))
        arranged_();
}
