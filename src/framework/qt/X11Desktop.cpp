/*
 * Works out which parts of the root are reserved by panels, reports when that may have changed,
 * and reads or moves windows and the pointer in the root's device pixels. PanelStrips turns the
 * struts of top-level windows into strips, and WorkAreaOf, plain geometry that needs no
 * connection, cuts them off one monitor. A watcher filters the toolkit's native events and calls
 * back once a burst has settled. The functions that talk to the server ask for the toolkit's
 * connection first, and give nothing or do nothing off X11.
 */
#include "X11Desktop.h"

#include "X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <set>

namespace
{

using Reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

// Null means that the request failed, as for a window already destroyed; a property that is merely
// not set gives a reply of format 0.
Reply Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
               std::uint32_t length)
{
    return Reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, length), nullptr),
        &std::free);
}

std::vector<std::uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    // 64 values are ample for the 12 of a partial strut and the 4 of a plain one. What is unset or
    // of another type becomes an empty list, so callers check the size alone.
    const Reply reply = Property(c, window, property, XCB_ATOM_CARDINAL, 64);
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_CARDINAL)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::vector<xcb_window_t> Windows(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    const Reply reply = Property(c, window, property, XCB_ATOM_WINDOW, 16384);
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_WINDOW)
        return {};
    const auto* values = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The top-level windows that may be panels: the window manager's clients and, with no
// window manager or for docks it does not list, the root's mapped children.
std::vector<xcb_window_t> TopLevels(xcb_connection_t* c)
{
    const xcb_window_t root = RootWindow(c);
    std::set<xcb_window_t> found;
    // A client may be a root child too; the set keeps it once, so its strut is not counted twice.
    for (const xcb_window_t w : Windows(c, root, Atom(c, "_NET_CLIENT_LIST")))
        found.insert(w);
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        // Cookies first, replies after: the server works through the whole batch while this side
        // waits once.
        std::vector<xcb_get_window_attributes_cookie_t> cookies;
        for (int i = 0; i < count; ++i)
            cookies.push_back(xcb_get_window_attributes(c, children[i]));
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
                xcb_get_window_attributes_reply(c, cookies[std::size_t(i)], nullptr), &std::free);
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                !attributes->override_redirect)
                found.insert(children[i]);
        }
    }
    return {found.begin(), found.end()};
}

// Makes one strip for each edge with a width above 0. The strut must have at least four values,
// which both callers see to. An empty panel means that no window is known to stand behind the
// strip.
void AddStrips(std::vector<TReservedStrip>& strips, const std::vector<std::uint32_t>& strut, QSize root,
               QRect panel = {})
{
    using E = TReservedStrip::TEdge;
    // A plain strut has no start and end values, so its strips run along the whole edge of the
    // root.
    const bool partial = strut.size() >= 12;
    // left, right, top, bottom, then the start and end of each along its edge.
    auto along = [&](int index, int full) {
        // The pairs begin at position 4: the bottom edge, index 3, has its start at 4 + 6 = 10 and
        // its end at 11.
        return partial ? std::pair<int, int>(int(strut[std::size_t(4 + 2 * index)]),
                                             int(strut[std::size_t(5 + 2 * index)]))
                       : std::pair<int, int>(0, full - 1);
    };
    const int left = int(strut[0]), right = int(strut[1]), top = int(strut[2]), bottom = int(strut[3]);
    // QRect is built from inclusive corners, hence the -1: a left strut of 48 covers x from 0 to
    // 47.
    if (left > 0) {
        const auto [y0, y1] = along(0, root.height());
        strips.push_back({E::Left, QRect(QPoint(0, y0), QPoint(left - 1, y1)), panel});
    }
    if (right > 0) {
        const auto [y0, y1] = along(1, root.height());
        // Struts are measured from the root's edge, not the monitor's: with a root 1920 wide, a
        // right strut of 60 covers x from 1860 to 1919.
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

// A window's rectangle on the root, in device pixels.
QRect RootGeometry(xcb_connection_t* c, xcb_window_t window)
{
    const auto geometryCookie = xcb_get_geometry(c, window);
    const auto translateCookie = xcb_translate_coordinates(c, window, RootWindow(c), 0, 0);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, geometryCookie, nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(c, translateCookie, nullptr), &std::free);
    if (!geometry || !at)
        return {};
    return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
}

QSize RootSize(xcb_connection_t* c)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return {screen->width_in_pixels, screen->height_in_pixels};
}

} // namespace

// No value means that this is not X11; an empty list means X11 with nothing reserved.
std::optional<std::vector<TReservedStrip>> PanelStrips()
{
    xcb_connection_t* c = ToolkitConnection();
    if (!c)
        return std::nullopt;
    const QSize root = RootSize(c);
    const xcb_atom_t partial = Atom(c, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t plain = Atom(c, "_NET_WM_STRUT");
    std::vector<TReservedStrip> strips;
    for (const xcb_window_t window : TopLevels(c)) {
        std::vector<std::uint32_t> strut = Cardinals(c, window, partial);
        // The partial strut is preferred because it says which stretch of the edge is taken; the
        // plain one stands in where that is absent or too short.
        if (strut.size() < 12)
            strut = Cardinals(c, window, plain);
        // The panel's own rectangle goes along so that WorkAreaOf can tell which monitor it is on.
        if (strut.size() >= 4)
            AddStrips(strips, strut, root, RootGeometry(c, window));
    }
    // One strut is enough to leave the work area unread: it is a single rectangle for the whole
    // root and says nothing of single panels.
    if (!strips.empty())
        return strips;
    // No strut anywhere: what the window manager's work area leaves out of the root.
    const std::vector<std::uint32_t> area = Cardinals(c, RootWindow(c), Atom(c, "_NET_WORKAREA"));
    // The property holds four values for each virtual desktop; the first desktop's are used.
    if (area.size() >= 4) {
        const QRect free{int(area[0]), int(area[1]), int(area[2]), int(area[3])};
        // With a 1920x1080 root and a work area at (0, 32) of 1920x1048, right is 0 and bottom is
        // 1080 - (32 + 1048) = 0, so one top strip of 32 remains.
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
    // All four edges are inclusive, as QRect's right() and bottom() are.
    int left = monitor.left(), right = monitor.right(), top = monitor.top(), bottom = monitor.bottom();
    for (const TReservedStrip& strip : strips) {
        // A plain strut's strip crosses the whole root, so it can touch monitors its panel is not
        // on. With two monitors side by side and a bottom panel on the right one, the strip meets
        // both, but the left one keeps its full height. A strip with no known panel counts by its
        // area alone.
        if (!strip.Area.intersects(monitor) || (!strip.Panel.isEmpty() && !strip.Panel.intersects(monitor)))
            continue;
        switch (strip.Edge) {
        case E::Left:
            // The furthest strip wins and widths do not add up: panels ending at x = 39 and x = 47
            // give a left edge of 48.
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

namespace
{

// Lives as a child of the context object and is deleted with it. Events do no reading of panels
// themselves: they start the timer, whose handler refreshes the state and then tells the owner.
// Raising the window is the exception and happens at once.
class DesktopWatcher : public QObject, public QAbstractNativeEventFilter
{
  public:
    // Needs a toolkit connection, which WatchDesktop checks before it creates one.
    DesktopWatcher(QObject* context, std::function<void()> changed, QWidget* stayOnTop)
        : QObject(context), changed_(std::move(changed)), stayOnTop_(stayOnTop), c_(ToolkitConnection())
    {
        workArea_ = Atom(c_, "_NET_WORKAREA");
        clientList_ = Atom(c_, "_NET_CLIENT_LIST");
        strut_ = Atom(c_, "_NET_WM_STRUT");
        strutPartial_ = Atom(c_, "_NET_WM_STRUT_PARTIAL");
        windowManagerCheck_ = Atom(c_, "_NET_SUPPORTING_WM_CHECK");
        above_ = Atom(c_, "_NET_WM_STATE_ABOVE");
        windowManager_ = WindowManagerRunning(c_);
        const xcb_setup_t* setup = xcb_get_setup(c_);
        // The server gives each client its own range of ids, by which Ours tells this program's
        // windows from others.
        ownBase_ = setup->resource_id_base;
        ownMask_ = setup->resource_id_mask;
        // A burst of changes (a panel maps, sets its strut, the window manager follows) is
        // read once.
        settle_.setSingleShot(true);
        // Each start() begins the wait again: events at 0, 30 and 60 ms lead to one reading at 110
        // ms.
        settle_.setInterval(50);
        connect(&settle_, &QTimer::timeout, this, [this] {
            // A window manager may have come or gone, and StayOnTopOf relies on this flag.
            // Listening to new windows comes before the callback, so that a strut set just after
            // the callback has read it still brings an event.
            windowManager_ = WindowManagerRunning(c_);
            ListenToTopLevels();
            changed_();
        });
        // The root reports its children's mapping, unmapping, destruction and restacking, and its
        // own properties. This is asked for before the windows are listed, so that one mapped in
        // between is not missed.
        AddEventMask(RootWindow(c_), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
        ListenToTopLevels();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // The context must go while the application object still exists, since that is asked to drop
    // the filter.
    ~DesktopWatcher() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client; without the mask those would match no
        // case.
        switch (event->response_type & 0x7F) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            // The atom alone decides, whichever window it changed on: the root for the first two,
            // a panel for the struts.
            if (e->atom == workArea_ || e->atom == clientList_ || e->atom == strut_ ||
                e->atom == strutPartial_ || e->atom == windowManagerCheck_)
                settle_.start();
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            // The toolkit may select events on windows itself, so the same change can arrive more
            // than once; the copy reported to the root is the one used. The program's own windows
            // reserve nothing here and are left out.
            if (e->event == RootWindow(c_) && !Ours(e->window)) {
                settle_.start();
                if (!e->override_redirect)
                    StayOnTopOf(e->window);
            }
            break;
        }
        case XCB_UNMAP_NOTIFY:
        case XCB_DESTROY_NOTIFY: {
            // The two events begin alike: the window heard of, then the one gone.
            const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
            // An unmapped window stays in the set, because what was asked to be heard of it lasts
            // until it is destroyed.
            if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY)
                heard_.erase(e->window); // its id may come back for another window
            if (e->event == RootWindow(c_) && !Ours(e->window))
                settle_.start();
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            // Restacking arrives as a configure event. The timer is not started, so dragging some
            // window about does not have the panels read again. Leaving out our own windows keeps
            // a raise from answering itself.
            if (e->event == RootWindow(c_) && !Ours(e->window) && !e->override_redirect)
                StayOnTopOf(e->window);
            break;
        }
        default:
            break;
        }
        return false;
    }

  private:
    // With a base of 0x04600000 and a mask of 0x001FFFFF, window 0x04600007 without its mask bits
    // is 0x04600000, so it is ours.
    bool Ours(xcb_window_t window) const { return (window & ~ownMask_) == ownBase_; }

    // Adds to what this program hears of a window, keeping what the toolkit asked for.
    void AddEventMask(xcb_window_t window, std::uint32_t mask)
    {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr), &std::free);
        if (!attributes)
            return;
        // Setting the mask replaces the whole of this client's choice. Without the old bits the
        // toolkit would stop receiving events it relies on, above all for the root.
        const std::uint32_t value = attributes->your_event_mask | mask;
        xcb_change_window_attributes(c_, window, XCB_CW_EVENT_MASK, &value);
    }

    // A panel may set its strut after it maps: hear the property changes of every other
    // top-level window.
    void ListenToTopLevels()
    {
        // insert() tells whether the window is new, so the round trip in AddEventMask is made once
        // for each window and not at each settling.
        for (const xcb_window_t window : TopLevels(c_))
            if (!Ours(window) && heard_.insert(window).second)
                AddEventMask(window, XCB_EVENT_MASK_PROPERTY_CHANGE);
        xcb_flush(c_);
    }

    // Where no window manager keeps the window above others, raise it over any other window
    // that is mapped or restacked. Menus and tooltips (override-redirect) stay on top, and so
    // do windows that ask to stay above others themselves: two such never fight.
    void StayOnTopOf(xcb_window_t other)
    {
        // With a window manager running, the stacking is left to it. The pointer is null once the
        // widget is destroyed, and the hint is read each time because it can be switched while the
        // program runs.
        if (windowManager_ || !stayOnTop_ || !stayOnTop_->isVisible() ||
            !(stayOnTop_->windowFlags() & Qt::WindowStaysOnTopHint))
            return;
        const Reply state = Property(c_, other, Atom(c_, "_NET_WM_STATE"), XCB_ATOM_ATOM, 64);
        // A window with no state set gives format 0 and counts as an ordinary one, to be raised
        // over.
        if (state && state->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(state.get()));
            const int count = xcb_get_property_value_length(state.get()) / 4;
            if (std::find(atoms, atoms + count, above_) != atoms + count)
                return;
        }
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        // No sibling is named, so the window goes to the top of the whole stack.
        xcb_configure_window(c_, static_cast<xcb_window_t>(stayOnTop_->winId()), XCB_CONFIG_WINDOW_STACK_MODE,
                             &above);
        xcb_flush(c_);
    }

    std::function<void()> changed_;
    // Cleared by Qt when the widget is deleted, which may be before the watcher goes.
    QPointer<QWidget> stayOnTop_;
    xcb_connection_t* c_;
    xcb_atom_t workArea_ = XCB_ATOM_NONE;
    xcb_atom_t clientList_ = XCB_ATOM_NONE;
    xcb_atom_t strut_ = XCB_ATOM_NONE;
    xcb_atom_t strutPartial_ = XCB_ATOM_NONE;
    xcb_atom_t windowManagerCheck_ = XCB_ATOM_NONE;
    xcb_atom_t above_ = XCB_ATOM_NONE;
    // As of the last settling; asking the server at every map or restack would cost round trips.
    bool windowManager_ = false;
    std::uint32_t ownBase_ = 0;
    std::uint32_t ownMask_ = 0;
    // The windows of other programs whose property changes are already asked for.
    std::set<xcb_window_t> heard_;
    QTimer settle_;
};

} // namespace

void WatchDesktop(QObject* context, std::function<void()> changed, QWidget* stayOnTop)
{
    // The context object owns the watcher, so no pointer is kept.
    if (ToolkitConnection())
        new DesktopWatcher(context, std::move(changed), stayOnTop);
}

namespace
{
// The pointer as the server has it; null off X11.
std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> QueryPointer()
{
    xcb_connection_t* c = ToolkitConnection();
    if (!c)
        return {nullptr, &std::free};
    return {xcb_query_pointer_reply(c, xcb_query_pointer(c, RootWindow(c)), nullptr), &std::free};
}
} // namespace

std::optional<QPoint> WindowOnRoot(QWidget* window)
{
    xcb_connection_t* c = ToolkitConnection();
    if (!c)
        return std::nullopt;
    const QRect r = RootGeometry(c, static_cast<xcb_window_t>(window->winId()));
    // An empty rectangle means that the server gave no answer; it must not pass for (0, 0), which
    // is a real position.
    return r.isEmpty() ? std::nullopt : std::optional<QPoint>(r.topLeft());
}

void MoveWindowOnRoot(QWidget* window, QPoint topLeft)
{
    xcb_connection_t* c = ToolkitConnection();
    if (!c)
        return;
    // A negative coordinate wraps, and the server reads its low 16 bits as signed: -10 is sent as
    // 0xFFFFFFF6, whose 0xFFF6 is -10 again.
    const std::uint32_t values[] = {std::uint32_t(topLeft.x()), std::uint32_t(topLeft.y())};
    xcb_configure_window(c, static_cast<xcb_window_t>(window->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    // Sent at once, so that the move does not wait for the toolkit's next flush.
    xcb_flush(c);
}

std::optional<bool> PointerButtonsHeld()
{
    const auto pointer = QueryPointer();
    // Unknown is kept apart from "no button held", so a caller does not take a failed request for
    // a release.
    if (!pointer)
        return std::nullopt;
    constexpr std::uint16_t Buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                      XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 |
                                      XCB_KEY_BUT_MASK_BUTTON_5;
    // The same mask carries Shift, Ctrl and the other modifiers, which must not count as buttons.
    return (pointer->mask & Buttons) != 0;
}

std::optional<QPoint> PointerOnRoot()
{
    const auto pointer = QueryPointer();
    if (!pointer)
        return std::nullopt;
    // Device pixels of the root, the same coordinates that WindowOnRoot gives and MoveWindowOnRoot
    // takes, so they can be combined without scaling.
    return QPoint(pointer->root_x, pointer->root_y);
}
