// Sets up the virtual desktops of the end-to-end tests where the X tools fall short.
//
//   desktop_tool monitors NAME:WxH+X+Y...   RandR monitors, the first one primary (xrandr's
//                                           --setmonitor does not take on Xvfb)
//   desktop_tool wait-panel                 waits up to 5 s for a tray and a panel's strut
//   desktop_tool close NAME                 asks every window named NAME to close, as a window
//                                           manager's close button does (WM_DELETE_WINDOW)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include "DeleteWindow.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace
{

int SetMonitors(Display* display, int count, char** geometries)
{
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    for (int i = 0; i < count; ++i) {
        char name[64] = {};
        int width = 0, height = 0, x = 0, y = 0;
        if (std::sscanf(geometries[i], "%63[^:]:%dx%d+%d+%d", name, &width, &height, &x, &y) != 5) {
            std::fprintf(stderr, "desktop_tool: bad monitor \"%s\", want NAME:WxH+X+Y\n", geometries[i]);
            return 2;
        }
        // The primary takes the server's one output, so that the automatic monitor that
        // covers the whole screen goes away.
        const bool primary = i == 0;
        XRRMonitorInfo* monitor = XRRAllocateMonitor(display, primary && resources->noutput > 0 ? 1 : 0);
        if (primary && resources->noutput > 0)
            monitor->outputs[0] = resources->outputs[0];
        monitor->name = XInternAtom(display, name, False);
        monitor->x = x;
        monitor->y = y;
        monitor->width = width;
        monitor->height = height;
        monitor->mwidth = width * 254 / 960; // 96 dpi
        monitor->mheight = height * 254 / 960;
        monitor->primary = primary;
        XRRSetMonitor(display, root, monitor);
        XRRFreeMonitors(monitor);
    }
    XRRFreeScreenResources(resources);
    XSync(display, False);
    return 0;
}

bool HasStrut(Display* display, Window window)
{
    for (const char* name : {"_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT"}) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 12, False, XA_CARDINAL,
                               &type, &format, &count, &after, &data) == Success &&
            data) {
            XFree(data);
            if (count >= 4)
                return true;
        }
    }
    return false;
}

bool PanelReady(Display* display)
{
    if (XGetSelectionOwner(display, XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False)) == None)
        return false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        found = HasStrut(display, children[i]);
        // A reparenting window manager holds the panel one level down.
        Window r = 0, p = 0;
        Window* inner = nullptr;
        unsigned int n = 0;
        if (!found && XQueryTree(display, children[i], &r, &p, &inner, &n)) {
            for (unsigned int j = 0; j < n && !found; ++j)
                found = HasStrut(display, inner[j]);
            if (inner)
                XFree(inner);
        }
    }
    if (children)
        XFree(children);
    return found;
}

// Sends WM_DELETE_WINDOW to `Window` and every window beneath it named `Name`; answers how many.
int CloseNamed(Display* display, Window window, const char* name)
{
    int closed = 0;
    char* title = nullptr;
    if (XFetchName(display, window, &title) && title) {
        if (std::strcmp(title, name) == 0) {
            SendDeleteWindow(display, window);
            ++closed;
        }
        XFree(title);
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i)
            closed += CloseNamed(display, children[i], name);
        if (children)
            XFree(children);
    }
    return closed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: desktop_tool monitors NAME:WxH+X+Y... | wait-panel | close NAME\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "desktop_tool: no X display\n");
        return 1;
    }
    int status = 2;
    if (std::strcmp(argv[1], "monitors") == 0) {
        status = SetMonitors(display, argc - 2, argv + 2);
    } else if (std::strcmp(argv[1], "wait-panel") == 0) {
        // Generous: it returns as soon as the panel is ready, and a loaded machine is slow.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        status = 1;
        while (std::chrono::steady_clock::now() < deadline) {
            if (PanelReady(display)) {
                status = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } else if (std::strcmp(argv[1], "close") == 0 && argc == 3) {
        status = CloseNamed(display, DefaultRootWindow(display), argv[2]) > 0 ? 0 : 1;
        XSync(display, False);
    }
    XCloseDisplay(display);
    return status;
}
