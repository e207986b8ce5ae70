#pragma once
// The strips of the root window that panels reserve (their struts), and the work area they
// leave on a monitor.
#include <QRect>

#include <optional>
#include <vector>

// A strip of the root window that a panel keeps for itself, along one edge of the root.
struct TReservedStrip {
    enum class TEdge { Left, Right, Top, Bottom };
    TEdge Edge = TEdge::Bottom;
    QRect Area; // in device pixels on the root window
    // The panel's own window, where known. A strut counts from the root's edge, so a panel
    // at a monitor's inner edge reserves a strip across the next monitor too: the strip is
    // taken off the monitors that the panel is on, not off that one.
    QRect Panel;
};

// The strips that the panels reserve: each dock window's _NET_WM_STRUT_PARTIAL, or its
// _NET_WM_STRUT, and where no window publishes either, whatever _NET_WORKAREA leaves out.
// Nothing off X11.
std::optional<std::vector<TReservedStrip>> PanelStrips();

// The work area of one monitor (device pixels): the monitor less every strip that lies on
// it and whose panel is on it, each taken off the side that it reserves.
QRect WorkAreaOf(const QRect& monitor, const std::vector<TReservedStrip>& strips);
