#pragma once
// The toolkit's own X connection and the few requests that the X11 files share.
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// The toolkit's connection, or null when it is not showing windows on X11.
xcb_connection_t* ToolkitConnection();
xcb_window_t RootWindow(xcb_connection_t* c);
xcb_atom_t Atom(xcb_connection_t* c, const char* name);
// A window manager that is running: its check window, named on the root, still exists. A
// window manager that has gone may leave its other root properties behind.
bool WindowManagerRunning(xcb_connection_t* c);
