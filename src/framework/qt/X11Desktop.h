#pragma once
// What the X server says about the desktop beyond the toolkit's screens: the strips that
// panels reserve, changes to them, the pointer, and stacking where no window manager is.
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

class QObject;
class QWidget;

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

// Calls `changed` (once for a burst of changes) whenever a panel may have come, gone or
// changed its strut: top-level windows mapped or gone, struts or the work area changed.
// Also keeps `stayOnTop` above other windows when no window manager does it. Lives as long
// as `context`. Does nothing off X11.
void WatchDesktop(QObject* context, std::function<void()> changed, QWidget* stayOnTop);

// The pointer's position on the root window, in device pixels, from the server.
std::optional<QPoint> PointerOnRoot();
// A top-level window's top-left on the root, in device pixels, from the server; and a move
// there, exact at any scale (the toolkit's logical pixels cannot name every device pixel).
std::optional<QPoint> WindowOnRoot(QWidget* window);
void MoveWindowOnRoot(QWidget* window, QPoint topLeft);
// Whether any pointer button is held now, from the server. Nothing off X11.
std::optional<bool> PointerButtonsHeld();
