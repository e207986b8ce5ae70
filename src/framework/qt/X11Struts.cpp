#include "X11Struts.h"

#include "X11Connection.h"

#include <algorithm>

namespace
{

void AddStrips(std::vector<TReservedStrip>& strips, const std::vector<std::uint32_t>& strut, QSize root,
               QRect panel = {})
{
    using E = TReservedStrip::TEdge;
    const bool partial = strut.size() >= 12;
    // left, right, top, bottom, then the start and end of each along its edge.
    auto along = [&](int index, int full) {
        return partial ? std::pair<int, int>(int(strut[std::size_t(4 + 2 * index)]),
                                             int(strut[std::size_t(5 + 2 * index)]))
                       : std::pair<int, int>(0, full - 1);
    };
    const int left = int(strut[0]), right = int(strut[1]), top = int(strut[2]), bottom = int(strut[3]);
    if (left > 0) {
        const auto [y0, y1] = along(0, root.height());
        strips.push_back({E::Left, QRect(QPoint(0, y0), QPoint(left - 1, y1)), panel});
    }
    if (right > 0) {
        const auto [y0, y1] = along(1, root.height());
        strips.push_back(
            {E::Right, QRect(QPoint(root.width() - right, y0), QPoint(root.width() - 1, y1)), panel});
    }
    if (top > 0) {
        const auto [x0, x1] = along(2, root.width());
        strips.push_back({E::Top, QRect(QPoint(x0, 0), QPoint(x1, top - 1)), panel});
    }
    if (bottom > 0) {
        const auto [x0, x1] = along(3, root.width());
        strips.push_back(
            {E::Bottom, QRect(QPoint(x0, root.height() - bottom), QPoint(x1, root.height() - 1)), panel});
    }
}

bool WindowManagerGivesWorkArea(xcb_connection_t* c)
{
    return Cardinals(c, RootWindow(c), Atom(c, "_NET_WORKAREA")).size() >= 4;
}

} // namespace

std::optional<std::vector<TReservedStrip>> PanelStrips()
{
    xcb_connection_t* c = ToolkitConnection();
    if (!c)
        return std::nullopt;
    const QSize root = RootSize(c);
    const xcb_atom_t partial = Atom(c, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t plain = Atom(c, "_NET_WM_STRUT");
    std::vector<TReservedStrip> strips;
    auto addStrut = [&](xcb_window_t window) {
        std::vector<std::uint32_t> strut = Cardinals(c, window, partial);
        if (strut.size() < 12)
            strut = Cardinals(c, window, plain);
        if (strut.size() >= 4)
            AddStrips(strips, strut, root, RootGeometry(c, window));
    };
    const std::vector<xcb_window_t> topLevels = TopLevels(c);
    for (const xcb_window_t window : topLevels)
        addStrut(window);
    // A tiling window manager (i3) lists no docks, keeps each in a frame of its own (one it
    // keeps out of other managers' way, override-redirect) and gives no work area: the panels
    // are the frames' children.
    if (strips.empty() && !WindowManagerGivesWorkArea(c))
        for (const xcb_window_t frame : Children(c, RootWindow(c)))
            for (const xcb_window_t inner : Children(c, frame))
                addStrut(inner);
    if (!strips.empty())
        return strips;
    // No strut anywhere: what the window manager's work area leaves out of the root.
    const std::vector<std::uint32_t> area = Cardinals(c, RootWindow(c), Atom(c, "_NET_WORKAREA"));
    if (area.size() >= 4) {
        const QRect free{int(area[0]), int(area[1]), int(area[2]), int(area[3])};
        const int right = root.width() - (free.x() + free.width());
        const int bottom = root.height() - (free.y() + free.height());
        AddStrips(strips,
                  {std::uint32_t(std::max(0, free.x())), std::uint32_t(std::max(0, right)),
                   std::uint32_t(std::max(0, free.y())), std::uint32_t(std::max(0, bottom))},
                  root);
    }
    return strips;
}

QRect WorkAreaOf(const QRect& monitor, const std::vector<TReservedStrip>& strips)
{
    using E = TReservedStrip::TEdge;
    int left = monitor.left(), right = monitor.right(), top = monitor.top(), bottom = monitor.bottom();
    for (const TReservedStrip& strip : strips) {
        if (!strip.Area.intersects(monitor) || (!strip.Panel.isEmpty() && !strip.Panel.intersects(monitor)))
            continue;
        switch (strip.Edge) {
        case E::Left:
            left = std::max(left, strip.Area.right() + 1);
            break;
        case E::Right:
            right = std::min(right, strip.Area.left() - 1);
            break;
        case E::Top:
            top = std::max(top, strip.Area.bottom() + 1);
            break;
        case E::Bottom:
            bottom = std::min(bottom, strip.Area.top() - 1);
            break;
        }
    }
    if (right < left || bottom < top)
        return monitor; // panels that leave nothing are not believed
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
