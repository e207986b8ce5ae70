#include "X11.h"

#include "X11Connection.h"
#include "X11Pointer.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <vector>

bool CanOpenXDisplay(const QByteArray& display, QByteArray& error)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const int status = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (status != 0)
        error = "cannot open the X display \"" + display + "\"";
    return status == 0;
}

namespace
{
bool WindowManagerSupports(xcb_connection_t* c, xcb_atom_t feature)
{
    if (!WindowManagerRunning(c))
        return false;
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    const auto cookie = xcb_get_property(c, 0, RootWindow(c), supported, XCB_ATOM_ATOM, 0, 4096);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

// Mutter as the X window manager of its own XWayland (GNOME on Wayland) starts a move asked for
// with _NET_WM_MOVERESIZE from where the pointer is when its grab begins, not from the press the
// request names, and only follows the left button: the way the pointer went meanwhile is lost
// (all of it, to a quick drag), and a right- or middle-button drag stops after a step. There the
// window follows the pointer by itself, which mutter lets it do.
bool MutterOnXWayland(xcb_connection_t* c)
{
    // A Wayland session: the X server is its XWayland (older ones have no extension that says so).
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    const std::vector<xcb_window_t> check = Windows(c, RootWindow(c), Atom(c, "_NET_SUPPORTING_WM_CHECK"));
    if (check.empty())
        return false;
    const Reply name = Property(c, check.front(), Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"), 64);
    if (!name)
        return false;
    const QByteArray text(static_cast<const char*>(xcb_get_property_value(name.get())),
                          xcb_get_property_value_length(name.get()));
    return text == "Mutter" || text == "GNOME Shell";
}
} // namespace

void FlushDisplay()
{
    if (xcb_connection_t* c = ToolkitConnection())
        xcb_flush(c);
}

bool StartWindowManagerMove(QWidget* window, QPoint global, Qt::MouseButton button,
                            std::optional<QPoint> pointerOnRoot)
{
    xcb_connection_t* c = ToolkitConnection();
    if (!c)
        return false;
    const xcb_atom_t moveResize = Atom(c, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE || !WindowManagerSupports(c, moveResize) || MutterOnXWayland(c))
        return false;
    // The window manager takes the pointer from here: give up the press's implicit grab.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    // The pointer's position as the server has it (where the caller moved the window to, if it
    // asked the server already: the window manager follows the pointer from the very place the
    // window was caught up to, so no step in between is lost); the toolkit's global position
    // converts logical to device pixels by one screen's ratio and origin, which is off elsewhere.
    const qreal ratio = window->devicePixelRatioF();
    if (!pointerOnRoot)
        pointerOnRoot = PointerOnRoot();
    const QPoint pointer =
        pointerOnRoot.value_or(QPoint(qRound(global.x() * ratio), qRound(global.y() * ratio)));
    constexpr std::uint32_t Move = 8; // _NET_WM_MOVERESIZE_MOVE
    const std::uint32_t buttonIndex = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window->winId());
    event.type = moveResize;
    event.data.data32[0] = static_cast<std::uint32_t>(pointer.x());
    event.data.data32[1] = static_cast<std::uint32_t>(pointer.y());
    event.data.data32[2] = Move;
    event.data.data32[3] = buttonIndex;
    event.data.data32[4] = 1; // asked for by an application
    xcb_send_event(c, 0, RootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    return true;
}

void AddSkipTaskbarState(QWidget* window)
{
    xcb_connection_t* c = ToolkitConnection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;

    // Keep the states already there; the toolkit merges its own in the same way when it maps.
    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        atoms.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }
    for (const xcb_atom_t atom : atoms)
        if (atom == skipTaskbar)
            return;
    atoms.push_back(skipTaskbar);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
}
