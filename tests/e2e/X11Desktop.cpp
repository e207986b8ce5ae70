/*
 * Looks at an X display from outside, over a connection of its own: it finds a process's windows,
 * menus and tray icon, tells where they lie and how they stack, and reads pixels and the clock's
 * digits off them. Most lookups start at the root window, walk down the window tree and match
 * windows by the process id they carry as a property. A window can vanish between being listed and
 * being asked about, so the lookups ignore X errors and treat a failed query as nothing found. The
 * functions at the end run helper commands, to completion or for as long as an object lives.
 */
#include "X11Desktop.h"

#include <X11/Xlib.h>

#include "DeleteWindow.h"
#include "support/SegmentReader.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

X11Desktop::X11Desktop() : display_(XOpenDisplay(nullptr))
{
    // Throwing here means the destructor does not run, so XCloseDisplay is not reached with a null
    // display.
    if (!display_)
        throw std::runtime_error("cannot open the X display");
    root_ = DefaultRootWindow(display_);
}

X11Desktop::~X11Desktop()
{
    XCloseDisplay(display_);
}

unsigned long X11Desktop::AtomOf(const char* name)
{
    return XInternAtom(display_, name, False);
}

void X11Desktop::Sync()
{
    XSync(display_, False);
}

void X11Desktop::Close(XWindow window)
{
    SendDeleteWindow(display_, window);
    // XSendEvent leaves the message in Xlib's buffer, and the sync pushes it to the server. The
    // window's program closes in its own time, so a caller still has to wait for the window to go.
    XSync(display_, False);
}

namespace
{
// Reads a 32-bit property as longs, the way Xlib hands them out.
std::vector<long> LongProperty(Display* d, Window w, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // At most 4096 items are read. A missing property also answers Success, but with format 0, and
    // one of another type with a count of 0, so both end as an empty list.
    if (XGetWindowProperty(d, w, property, 0, 4096, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        // With 8-byte longs each item fills 8 bytes although the format says 32, so reading these
        // as 32-bit integers would give halves of values.
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

// Xlib's default handler ends the process on an error such as BadWindow. With this one installed
// the failing call returns its failure status instead. The handler is set for the whole process
// and stays in place after the method that set it returns.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// The children of a window, bottom first; none for a window that is gone.
std::vector<Window> Children(Display* d, Window w)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> list;
    if (XQueryTree(d, w, &root, &parent, &children, &count) && children) {
        list.assign(children, children + count);
        XFree(children);
    }
    return list;
}
} // namespace

// Gives 0 for a window that states no process id or is already gone.
int X11Desktop::PidOf(Window window)
{
    const auto pid = LongProperty(display_, window, AtomOf("_NET_WM_PID"), XA_CARDINAL);
    return pid.empty() ? 0 : static_cast<int>(pid[0]);
}

std::vector<Window> X11Desktop::ClientWindows(int pid)
{
    XSetErrorHandler(IgnoreErrors);
    std::vector<Window> result;
    auto clients = LongProperty(display_, root_, AtomOf("_NET_CLIENT_LIST"), XA_WINDOW);
    // The list is also empty when a window manager runs but manages no window yet, and the same
    // scan then applies. Override-redirect windows are left out because menus and tooltips are
    // mapped that way.
    if (clients.empty()) {
        // No window manager: the root's own children are the top-level windows.
        for (const Window child : Children(display_, root_)) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(display_, child, &a) && a.map_state == IsViewable &&
                !a.override_redirect)
                clients.push_back(static_cast<long>(child));
        }
    }
    for (const long w : clients)
        if (PidOf(static_cast<Window>(w)) == pid)
            result.push_back(static_cast<Window>(w));
    return result;
}

// Looks at the root's direct children and no deeper, so a window that a manager has put inside a
// frame is not found by its own title. The title must match exactly, and of several matches the
// lowest in the stack wins.
std::optional<Window> X11Desktop::TopLevelNamed(const std::string& name)
{
    XSetErrorHandler(IgnoreErrors);
    for (const Window child : Children(display_, root_)) {
        char* title = nullptr;
        const bool found = XFetchName(display_, child, &title) && title && name == title;
        if (title)
            XFree(title);
        if (found)
            return child;
    }
    return std::nullopt;
}

// Climbs from parent to parent until the next step would be the root, which yields the manager's
// frame for a framed window and the window itself for an unframed one. If a window on the way is
// gone, the climb stops there and returns it.
XWindow X11Desktop::TopLevelOf(XWindow window)
{
    XSetErrorHandler(IgnoreErrors);
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        if (parent == root_ || parent == 0)
            return window;
        window = parent;
    }
}

// Both windows must be direct children of the root, or the answer is false; for a framed window
// pass what TopLevelOf returns. With the order A, B, C, C at index 2 is above A at index 0.
bool X11Desktop::StackedAbove(Window upper, Window lower)
{
    const std::vector<Window> order = Children(display_, root_); // bottom first
    const auto u = std::find(order.begin(), order.end(), upper);
    const auto l = std::find(order.begin(), order.end(), lower);
    return u != order.end() && l != order.end() && u > l;
}

std::optional<WindowInfo> X11Desktop::Info(Window window)
{
    XSetErrorHandler(IgnoreErrors);
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display_, window, &a))
        return std::nullopt;
    WindowInfo info;
    info.id = window;
    info.width = a.width;
    info.height = a.height;
    info.viewable = a.map_state == IsViewable;
    Window child = 0;
    // The attributes give a position relative to the parent, which for a framed window is just its
    // offset in the frame. A window at (1, 20) in a borderless frame at (100, 50) comes out as
    // (101, 70).
    XTranslateCoordinates(display_, window, root_, 0, 0, &info.x, &info.y, &child);
    return info;
}

namespace
{
// Whether a window lies wholly inside another one on screen: one that does not is cut off by
// it, mapped but not all shown.
bool Inside(const WindowInfo& inner, const WindowInfo& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}
} // namespace

std::optional<WindowInfo> X11Desktop::TrayIcon(int pid)
{
    const std::optional<std::pair<WindowInfo, WindowInfo>> docked = DockedIcon(pid);
    if (!docked)
        return std::nullopt;
    const auto& [icon, holder] = *docked;
    // The holder may itself stick out of the panel, so the icon is checked against the outermost
    // window too. An icon that is docked but cut off counts as absent here, while TrayIconHolder
    // still answers for it.
    const std::optional<WindowInfo> top = Info(TopLevelOf(holder.id));
    if (!Inside(icon, holder) || !top || !Inside(icon, *top))
        return std::nullopt;
    return icon;
}

std::optional<WindowInfo> X11Desktop::TrayIconHolder(int pid)
{
    const std::optional<std::pair<WindowInfo, WindowInfo>> docked = DockedIcon(pid);
    return docked ? std::optional<WindowInfo>(docked->second) : std::nullopt;
}

std::optional<std::pair<WindowInfo, WindowInfo>> X11Desktop::DockedIcon(int pid)
{
    XSetErrorHandler(IgnoreErrors);
    // Walk the whole tree for a viewable window of the process inside someone else's window
    // that is not one of its own top-level windows in a window manager's frame. Under Wine the
    // icons are Wine's explorer's windows: TIMER_E2E_TRAY_CLASS names their class.
    const std::vector<XWindow> clients = ClientWindows(pid);
    const char* hostClass = std::getenv("TIMER_E2E_TRAY_CLASS");
    auto ours = [&](Window c) {
        if (PidOf(c) == pid)
            return true;
        XClassHint hint{};
        if (!hostClass || !XGetClassHint(display_, c, &hint))
            return false;
        const bool host = hint.res_class && std::strcmp(hint.res_class, hostClass) == 0;
        XFree(hint.res_name);
        XFree(hint.res_class);
        return host;
    };
    std::vector<Window> stack{root_};
    while (!stack.empty()) {
        const Window w = stack.back();
        stack.pop_back();
        const int parentPid = PidOf(w);
        for (const Window c : Children(display_, w)) {
            const bool client = std::find(clients.begin(), clients.end(), c) != clients.end();
            // Each test rules out a lookalike: children of the root are top-level windows or
            // menus, a client is a program window in its frame, and a parent of the same process
            // means a part of the program's own window.
            if (w != root_ && !client && parentPid != pid && ours(c))
                if (auto icon = Info(c), holder = Info(w); icon && icon->viewable && holder)
                    return std::pair(*icon, *holder);
            stack.push_back(c);
        }
    }
    return std::nullopt;
}

std::string X11Desktop::WindowsUnderPointer()
{
    XSetErrorHandler(IgnoreErrors);
    std::string path;
    Window under = root_;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // Each query names the child of `under` that holds the pointer, so the loop goes one level
    // deeper each time and ends where no child is left. A result reads like "at 120, 40: 0x400001
    // 300x200 > 0x600003 24x24".
    while (XQueryPointer(display_, under, &root, &child, &rootX, &rootY, &x, &y, &mask) && child) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display_, child, &a))
            break;
        char item[96];
        std::snprintf(item, sizeof item, "%s0x%lx %dx%d%s", path.empty() ? "" : " > ", child, a.width,
                      a.height, a.map_state == IsViewable ? "" : " (unmapped)");
        path += item;
        under = child;
    }
    char place[48];
    std::snprintf(place, sizeof place, "at %d, %d: ", rootX, rootY);
    return place + (path.empty() ? std::string("the root") : path);
}

std::vector<WindowInfo> X11Desktop::Menus(int pid)
{
    XSetErrorHandler(IgnoreErrors);
    std::vector<WindowInfo> menus;
    for (const Window child : Children(display_, root_)) {
        XWindowAttributes a{};
        // Override-redirect windows are not reframed by the manager and sit directly under the
        // root, so a.x and a.y already are screen positions.
        if (XGetWindowAttributes(display_, child, &a) && a.override_redirect && a.map_state == IsViewable &&
            PidOf(child) == pid)
            menus.push_back({child, a.x, a.y, a.width, a.height, true});
    }
    return menus;
}

int X11Desktop::OpenMenus(int pid)
{
    return int(Menus(pid).size());
}

int X11Desktop::DockedIcons()
{
    XSetErrorHandler(IgnoreErrors);
    // An icon is a window with a WM_CLASS inside a window of the panel's; windows inside an
    // icon (Wine's icons hold one of their own) are part of it.
    struct Place {
        Window window;
        bool insidePanel;
        bool insideIcon;
    };
    int icons = 0;
    std::vector<Place> stack{{root_, false, false}};
    while (!stack.empty()) {
        const Place p = stack.back();
        stack.pop_back();
        XClassHint hint{};
        bool isPanel = false;
        bool isIcon = false;
        if (p.window != root_ && XGetClassHint(display_, p.window, &hint)) {
            isPanel = std::string(hint.res_name ? hint.res_name : "") == "tint2";
            // Of a panel, a classless holder in it, an icon and the icon's inner window, just the
            // icon counts: the holder has no WM_CLASS, and the inner window inherits insideIcon.
            isIcon = p.insidePanel && !isPanel && !p.insideIcon;
            icons += isIcon;
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        for (const Window child : Children(display_, p.window))
            stack.push_back({child, p.insidePanel || isPanel, p.insideIcon || isIcon});
    }
    return icons;
}

std::vector<std::string> X11Desktop::AtomList(Window window, const char* property)
{
    std::vector<std::string> names;
    for (const long atom : LongProperty(display_, window, AtomOf(property), XA_ATOM)) {
        char* name = XGetAtomName(display_, static_cast<Atom>(atom));
        if (name) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

std::vector<long> X11Desktop::Cardinals(Window window, const char* property)
{
    // Any type is accepted, but the items must still be 32 bits wide, or the list is empty.
    return LongProperty(display_, window, AtomOf(property), AnyPropertyType);
}

std::vector<long> X11Desktop::WorkArea()
{
    return LongProperty(display_, root_, AtomOf("_NET_WORKAREA"), XA_CARDINAL);
}

unsigned long X11Desktop::Pixel(int x, int y)
{
    XImage* image = XGetImage(display_, root_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    // The mask keeps the 24 colour bits and drops whatever a 32-bit visual holds above them. A
    // failed read returns 0, which looks the same as black.
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

std::vector<unsigned long> X11Desktop::Pixels(int x, int y, int width, int height)
{
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display_, root_, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(std::size_t(width) * height);
    // Row by row, so the pixel at column 3 of row 2 in an area 10 wide has index 23.
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            pixels.push_back(XGetPixel(image, col, row) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

std::string X11Desktop::ReadClock(int x, int y)
{
    return ReadClockIn(root_, x, y);
}

std::string X11Desktop::ReadClockOf(XWindow window, int top)
{
    return ReadClockIn(window, 0, top);
}

std::string X11Desktop::ReadClockIn(XWindow drawable, int x, int y)
{
    // The whole 256 by 82 area must lie inside the drawable, or the server refuses the request and
    // no image comes back.
    XImage* image = XGetImage(display_, drawable, x, y, 256, 82, AllPlanes, ZPixmap);
    if (!image)
        return "(no image)";
    const auto dark = [&](int px, int py) {
        const unsigned long p = XGetPixel(image, px - x, py - y);
        // A pixel is dark when its three channels add up to less than 100: 0x202020 gives 96 and
        // is dark, 0x222222 gives 102 and is not. The reader asks in the drawable's coordinates,
        // hence the subtraction of x and y above.
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 100;
    };
    std::string text = segment_reader::ReadClock(dark, x, y);
    XDestroyImage(image);
    return text;
}

bool RunToEnd(const std::vector<std::string>& command)
{
    // posix_spawnp wants writable strings. The argv pointers lead into this copy, so it must not
    // change or go away before the spawn.
    std::vector<std::string> copy = command;
    std::vector<char*> argv;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (argv.size() < 2 || posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<std::string> OutputOf(const std::vector<std::string>& command)
{
    int out[2];
    if (command.empty() || pipe(out) != 0)
        return std::nullopt;
    std::vector<std::string> copy = command;
    std::vector<char*> argv;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const bool spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to be closed before reading, or read would never report the end
    // of the output.
    close(out[1]);
    std::string output;
    char buffer[4096];
    // The pipe is drained before waitpid, since a child that writes more than the pipe holds would
    // block and never exit.
    for (ssize_t n; spawned && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    if (!spawned || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

bool Xdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), args.begin(), args.end());
    return RunToEnd(command);
}

bool WaitWhileStirring(int x, int y, const std::function<bool()>& Followed)
{
    using namespace std::chrono_literals;
    // Up to ten rounds of half a second each. A step of one pixel aside and back makes fresh
    // motion events and leaves the pointer at (x, y); the last check covers the final stir.
    for (int stir = 0; stir < 10; ++stir) {
        if (WaitFor(Followed, 500ms))
            return true;
        Xdotool({"mousemove", std::to_string(x + 1), std::to_string(y)});
        Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    }
    return Followed();
}

Background::Background(const std::vector<std::string>& command)
{
    std::vector<std::string> copy = command;
    std::vector<char*> argv;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        pid_ = 0;
}

Background::~Background()
{
    // 0 marks a command that did not start. It must not reach kill, where 0 means the caller's
    // whole process group.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    // Reaps the child and blocks until it has ended, so the command is gone once the object is.
    waitpid(pid_, nullptr, 0);
}
