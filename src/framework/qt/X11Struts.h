#pragma once
// The strips of the root window that panels reserve (their struts), kept as the windows come,
// change and go, and the work area they leave on a monitor.
#include <xcb/xcb.h>

#include <QRect>

#include <functional>
#include <map>
#include <optional>
#include <set>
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

// Every top-level window's strut (_NET_WM_STRUT_PARTIAL, or _NET_WM_STRUT), read when the
// window first comes and again only when it says its strut changed, and the root's
// _NET_WORKAREA. The windows that may be panels are the window manager's clients and the
// root's mapped children (TopLevels), and where the window manager gives no work area (i3) the
// children of those too: a tiling manager keeps each dock in a frame of its own.
class TPanelStruts
{
  public:
    // `ours`: whether a window is one of the program's own, which are never panels.
    TPanelStruts(xcb_connection_t* c, std::function<bool(xcb_window_t)> Ours);

    // What the watcher heard; the reading waits for Update.
    void WindowsChanged() { listStale_ = true; }
    void StrutChanged(xcb_window_t Window) { strutStale_.insert(Window); }
    void WorkAreaChanged() { workAreaStale_ = true; }
    // The window is gone: its id may come back for another window, to be read anew.
    void Destroyed(xcb_window_t Window);

    // Reads what changed since the last update: the list of windows where it changed (the
    // struts of windows new to it, with their property changes heard from then on), the
    // struts that changed, the work area. The places of the windows with a strut are read
    // each time, few as they are: a panel may move without changing its strut.
    void Update();

    // Whether any window has a strut: only then can a window's move change the strips.
    [[nodiscard]] bool AnyStrut() const;

    // The strips that the panels reserve; where no window has a strut, whatever the work area
    // leaves out of the root.
    [[nodiscard]] std::vector<TReservedStrip> Strips() const;

  private:
    struct TWindow {
        std::vector<std::uint32_t> strut; // empty: none
        bool inner = false;               // a child of a top-level window (a tiling manager's frame)
        QRect place;                      // on the root, where it has a strut
    };
    void ReadStruts(const std::vector<xcb_window_t>& Windows);
    void ReadPlaces();

    xcb_connection_t* c_;
    std::function<bool(xcb_window_t)> ours_;
    std::map<xcb_window_t, TWindow> windows_;
    std::vector<std::uint32_t> workArea_;
    bool listStale_ = true;
    bool workAreaStale_ = true;
    std::set<xcb_window_t> strutStale_;
};

// The work area of one monitor (device pixels): the monitor less every strip that lies on
// it and whose panel is on it, each taken off the side that it reserves.
QRect WorkAreaOf(const QRect& monitor, const std::vector<TReservedStrip>& strips);
