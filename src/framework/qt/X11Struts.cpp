/*
 * Keeps a cache of the struts of other programs' windows and turns it into strips along the root's
 * edges, then into a monitor's work area. Update rereads what is marked stale, then the place of
 * each window with a strut; Strips builds its list from that cache, so a change shows only after
 * the next Update. Top-level windows' struts come first, then those of windows inside frames, then
 * the root's work area. WorkAreaOf uses only its arguments.
 */
#include "X11Struts.h"

#include "X11Connection.h"

#include <algorithm>

namespace
{

// Needs at least four numbers in `strut`, which the callers ensure; an edge with thickness 0 gives
// no strip. With `panel` left empty, WorkAreaOf applies the strip to every monitor it touches.
void AddStrips(std::vector<TReservedStrip>& strips, const std::vector<std::uint32_t>& strut, QSize root,
               QRect panel = {})
{
    using E = TReservedStrip::TEdge;
    // Twelve numbers carry a start and end for each edge: the bottom, index 3, takes them from 10
    // and 11. With four, the strip runs along the whole edge.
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
        // Both corners belong to the rectangle, hence the -1: on a root 1920 wide, a right strut
        // of 40 covers x 1880 to 1919.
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

} // namespace

TPanelStruts::TPanelStruts(xcb_connection_t* c, std::function<bool(xcb_window_t)> Ours)
    : c_(c), ours_(std::move(Ours))
{
}

// Both records must go: if the server gives the same id to a later window, Update then takes it
// for a new one and reads its strut.
void TPanelStruts::Destroyed(xcb_window_t Window)
{
    windows_.erase(Window);
    strutStale_.erase(Window);
}

void TPanelStruts::Update()
{
    // Read before the window list, because the search inside frames below depends on whether a
    // work area is there.
    if (workAreaStale_) {
        workArea_ = Cardinals(c_, RootWindow(c_), Atom(c_, "_NET_WORKAREA"));
        workAreaStale_ = false;
    }
    // Some of these may not be in `windows_`, or may be dropped from it below; ReadStruts passes
    // over their answers.
    std::vector<xcb_window_t> toRead(strutStale_.begin(), strutStale_.end());
    strutStale_.clear();
    if (listStale_) {
        listStale_ = false;
        std::set<xcb_window_t> listed;
        for (const xcb_window_t window : TopLevels(c_))
            if (!ours_(window))
                listed.insert(window);
        // Windows inside frames are searched only when the root gives no full work area, since
        // Strips can otherwise fall back on that. A window already listed is left out, so it is
        // never counted as both.
        std::set<xcb_window_t> inner;
        if (workArea_.size() < 4) {
            // Each frame's children, asked for all at once.
            std::vector<xcb_query_tree_cookie_t> cookies;
            const std::vector<xcb_window_t> frames = Children(c_, RootWindow(c_));
            for (const xcb_window_t frame : frames)
                cookies.push_back(xcb_query_tree(c_, frame));
            for (const xcb_query_tree_cookie_t cookie : cookies) {
                std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
                    xcb_query_tree_reply(c_, cookie, nullptr), &std::free);
                if (!tree)
                    continue;
                const xcb_window_t* children = xcb_query_tree_children(tree.get());
                for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
                    if (!ours_(children[i]) && !listed.contains(children[i]))
                        inner.insert(children[i]);
            }
        }
        // Windows no longer listed are forgotten; new ones are read.
        std::erase_if(windows_, [&](const auto& entry) {
            return !listed.contains(entry.first) && !inner.contains(entry.first);
        });
        // A window already known keeps its entry and its strut; it is read again only if its strut
        // was marked stale.
        for (const xcb_window_t window : listed)
            if (windows_.try_emplace(window).second)
                toRead.push_back(window);
        for (const xcb_window_t window : inner)
            if (auto [entry, added] = windows_.try_emplace(window); added) {
                entry->second.inner = true;
                toRead.push_back(window);
            }
    }
    // Struts come first, as places are asked for only where a strut is known.
    ReadStruts(toRead);
    ReadPlaces();
}

// Both struts of every window asked for at once, then the answers read: two round trips in
// all, however many windows. A window new here is heard from now on: its property changes,
// and its end.
void TPanelStruts::ReadStruts(const std::vector<xcb_window_t>& Windows)
{
    if (Windows.empty())
        return;
    const xcb_atom_t partial = Atom(c_, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t plain = Atom(c_, "_NET_WM_STRUT");
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
    for (const xcb_window_t window : Windows) {
        // A window gone meanwhile answers with an error, which is not worth reporting.
        xcb_discard_reply(
            c_, xcb_change_window_attributes_checked(c_, window, XCB_CW_EVENT_MASK, &mask).sequence);
        // Asked for after the event mask is set, so a change made after this read still arrives as
        // an event and none is missed in between.
        cookies.emplace_back(xcb_get_property(c_, 0, window, partial, XCB_ATOM_CARDINAL, 0, 12),
                             xcb_get_property(c_, 0, window, plain, XCB_ATOM_CARDINAL, 0, 4));
    }
    for (std::size_t i = 0; i < Windows.size(); ++i) {
        // Both answers are taken before the lookup, so that a window skipped below leaves no reply
        // waiting on the connection.
        const Reply partialReply(xcb_get_property_reply(c_, cookies[i].first, nullptr), &std::free);
        const Reply plainReply(xcb_get_property_reply(c_, cookies[i].second, nullptr), &std::free);
        const auto found = windows_.find(Windows[i]);
        if (found == windows_.end())
            continue;
        // The partial strut wins when it has all 12 numbers, otherwise the plain one is used.
        // Fewer than 4 are stored as empty, meaning no strut, which keeps AddStrips within bounds.
        std::vector<std::uint32_t> strut = CardinalsOf(partialReply.get());
        if (strut.size() < 12)
            strut = CardinalsOf(plainReply.get());
        found->second.strut = strut.size() >= 4 ? strut : std::vector<std::uint32_t>{};
    }
}

// Runs on every Update, even with nothing stale, because a panel can move without touching its
// strut.
void TPanelStruts::ReadPlaces()
{
    for (auto& [window, known] : windows_)
        if (!known.strut.empty())
            known.place = RootGeometry(c_, window);
}

// A strut of four zeros counts here, though it yields no strip.
bool TPanelStruts::AnyStrut() const
{
    return std::ranges::any_of(windows_, [](const auto& entry) { return !entry.second.strut.empty(); });
}

std::vector<TReservedStrip> TPanelStruts::Strips() const
{
    const QSize root = RootSize(c_);
    std::vector<TReservedStrip> strips;
    // The top-level windows' struts; with none, those of the windows in their frames.
    for (const bool inner : {false, true}) {
        for (const auto& [window, known] : windows_)
            if (known.inner == inner && !known.strut.empty())
                AddStrips(strips, known.strut, root, known.place);
        if (!strips.empty())
            return strips;
    }
    // No strut anywhere: what the window manager's work area leaves out of the root.
    if (workArea_.size() >= 4) {
        // The property holds four numbers for each desktop, and the first desktop's are used. With
        // a root of 1920x1080 and a free area of 1920x1040 at 0,0, the bottom strut is 40 and the
        // others are 0.
        const QRect free{int(workArea_[0]), int(workArea_[1]), int(workArea_[2]), int(workArea_[3])};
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
        // Say monitors span x 0 to 1919 and 1920 to 3839, and a panel on the second has a left
        // strut of 1960. Its strip, 0 to 1959, crosses the first monitor but is skipped there; the
        // second then starts at 1960.
        if (!strip.Area.intersects(monitor) || (!strip.Panel.isEmpty() && !strip.Panel.intersects(monitor)))
            continue;
        // Strips on one side do not add up: the deepest wins. A bottom strip starting at y 1040
        // makes 1039 the last free row.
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
