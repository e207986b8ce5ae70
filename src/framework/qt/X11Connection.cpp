/*
 * Wraps blocking X requests for the toolkit's connection. A helper sends its request, waits for
 * the reply and turns a missing or mistyped one into an empty value, so callers test for emptiness
 * instead of handling X errors. ToolkitConnection comes first: the other functions use the
 * connection without a null check. The atom cache is the state kept between calls.
 */
#include "X11Connection.h"

#include <QGuiApplication>

#include <map>
#include <set>
#include <string>
#include <string_view>

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    // An atom lives as long as the server: each is asked for once.
    static xcb_connection_t* askedOn = nullptr;
    // The transparent comparison lets a lookup go by string_view, without building a std::string
    // each time.
    static std::map<std::string, xcb_atom_t, std::less<>> known;
    // Atom numbers belong to one server, so another connection empties the cache.
    if (c != askedOn) {
        known.clear();
        askedOn = c;
    }
    if (const auto found = known.find(std::string_view(name)); found != known.end())
        return found->second;
    // The 0 has the server create an atom it does not know yet; XCB_ATOM_NONE therefore means that
    // the request failed.
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    if (!reply)
        return XCB_ATOM_NONE;
    // Reached on success alone: a failed request is not remembered, and the next call asks again.
    known.emplace(name, reply->atom);
    return reply->atom;
}

xcb_connection_t* ToolkitConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

bool WindowManagerRunning(xcb_connection_t* c)
{
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto cookie = xcb_get_property(c, 0, RootWindow(c), check, XCB_ATOM_WINDOW, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    // Four bytes are exactly one window id; a property that is not set has format 0 and stops
    // here.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return false;
    const xcb_window_t window = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
    // Asking for the attributes of a destroyed window is an error, which gives a null reply.
    return attributes != nullptr;
}

// The length counts 32-bit units, so 64 reads at most 256 bytes and the rest is left out.
Reply Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
               std::uint32_t length)
{
    return Reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, length), nullptr),
        &std::free);
}

std::vector<std::uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    return CardinalsOf(Property(c, window, property, XCB_ATOM_CARDINAL, 64).get());
}

std::vector<std::uint32_t> CardinalsOf(const xcb_get_property_reply_t* reply)
{
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_CARDINAL)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    // The length is in bytes: 48 of them make 12 values.
    return {values, values + xcb_get_property_value_length(reply) / 4};
}

std::vector<xcb_window_t> Windows(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    const Reply reply = Property(c, window, property, XCB_ATOM_WINDOW, 16384);
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_WINDOW)
        return {};
    const auto* values = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::vector<xcb_window_t> TopLevels(xcb_connection_t* c)
{
    const xcb_window_t root = RootWindow(c);
    // The set drops windows found both ways, and makes the result ordered by id, not by stacking.
    std::set<xcb_window_t> found;
    for (const xcb_window_t w : Windows(c, root, Atom(c, "_NET_CLIENT_LIST")))
        found.insert(w);
    const std::vector<xcb_window_t> children = Children(c, root);
    // The requests all go out before the first reply is awaited, which costs about one round trip
    // instead of one for each child.
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    for (const xcb_window_t child : children)
        cookies.push_back(xcb_get_window_attributes(c, child));
    for (std::size_t i = 0; i < children.size(); ++i) {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(c, cookies[i], nullptr), &std::free);
        // A child destroyed meanwhile has no attributes and is passed over, as are menus and
        // tooltips (override-redirect).
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect)
            found.insert(children[i]);
    }
    return {found.begin(), found.end()};
}

std::vector<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t window)
{
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

QRect RootGeometry(xcb_connection_t* c, xcb_window_t window)
{
    const auto geometryCookie = xcb_get_geometry(c, window);
    // A window's own x and y are relative to its parent, which may be a window manager's frame, so
    // the server translates its corner (0, 0) to the root. A client at (4, 24) inside a frame at
    // (100, 50) comes out at (104, 74).
    const auto translateCookie = xcb_translate_coordinates(c, window, RootWindow(c), 0, 0);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, geometryCookie, nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(c, translateCookie, nullptr), &std::free);
    // A window that has gone gives a null rectangle, which callers can tell by isEmpty().
    if (!geometry || !at)
        return {};
    return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
}

QSize RootSize(xcb_connection_t* c)
{
    // Asked of the server: the connection's setup keeps the size the root had when the program
    // connected, and RandR grows the root as monitors are added.
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, RootWindow(c)), nullptr), &std::free);
    if (geometry)
        return {geometry->width, geometry->height};
    // Without a reply, the size from connection time is the best there is.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return {screen->width_in_pixels, screen->height_in_pixels};
}
