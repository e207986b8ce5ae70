#pragma once
// The toolkit's own X connection and the few requests that the X11 files share.
#include <xcb/xcb.h>

#include <QRect>
#include <QSize>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// The toolkit's connection, or null when it is not showing windows on X11.
xcb_connection_t* ToolkitConnection();
xcb_window_t RootWindow(xcb_connection_t* c);
// The atom of that name, asked of the server the first time only.
xcb_atom_t Atom(xcb_connection_t* c, const char* name);
// A window manager that is running: its check window, named on the root, still exists. A
// window manager that has gone may leave its other root properties behind.
bool WindowManagerRunning(xcb_connection_t* c);

using Reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;
Reply Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
               std::uint32_t length);
// A property's 32-bit values of a type: CARDINALs, WINDOWs; from a reply already in hand too.
std::vector<std::uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property);
std::vector<std::uint32_t> CardinalsOf(const xcb_get_property_reply_t* reply);
std::vector<xcb_window_t> Windows(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property);
// The top-level windows that may be panels: the window manager's clients and, with no
// window manager or for docks it does not list, the root's mapped children.
std::vector<xcb_window_t> TopLevels(xcb_connection_t* c);
// A window's children, bottom first.
std::vector<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t window);
// A window's rectangle on the root, in device pixels.
QRect RootGeometry(xcb_connection_t* c, xcb_window_t window);
// The root window's size now, in device pixels (it grows as monitors are added).
QSize RootSize(xcb_connection_t* c);
