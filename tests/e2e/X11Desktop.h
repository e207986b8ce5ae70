#pragma once
// The end-to-end tests' view of the X desktop: windows, their properties and pixels, and the
// pointer driven through xdotool, as a user would drive it.
#include "Waiting.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// An X window id; the Xlib header stays out of the tests, whose names it would clash with.
using XWindow = unsigned long;
struct _XDisplay;

struct WindowInfo {
    XWindow id = 0;
    int x = 0; // on the root window
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
};

class X11Desktop
{
  public:
    X11Desktop();
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // The managed top-level windows of a process (from _NET_CLIENT_LIST), or, with no window
    // manager, its mapped top-level windows.
    std::vector<XWindow> ClientWindows(int pid);
    std::optional<WindowInfo> Info(XWindow window);
    // A child of the root with this title (WM_NAME), as windows are with no window manager.
    std::optional<XWindow> TopLevelNamed(const std::string& name);
    // The child of the root that holds a window: the window itself, or its manager's frame.
    XWindow TopLevelOf(XWindow window);
    // Whether one top-level window (a child of the root) is stacked above another.
    bool StackedAbove(XWindow upper, XWindow lower);
    // The window of the process's icon docked in a tray: a window of the process whose parent
    // belongs to another client.
    // Only an icon that shows whole counts: one that its holder cuts off cannot be clicked.
    std::optional<WindowInfo> TrayIcon(int pid);
    // The panel's window that holds the process's icon, whether the icon shows in it or not.
    std::optional<WindowInfo> TrayIconHolder(int pid);
    // The process's popup menus on screen: its viewable override-redirect windows.
    int OpenMenus(int pid);
    std::vector<WindowInfo> Menus(int pid);
    // The icons docked in the panel's tray, whoever they belong to.
    int DockedIcons();
    std::vector<std::string> AtomList(XWindow window, const char* property);
    std::vector<long> Cardinals(XWindow window, const char* property);
    std::vector<long> WorkArea();

    // The colour of a pixel of the screen, as 0xRRGGBB.
    unsigned long Pixel(int x, int y);
    // The colours of a rectangle of the screen, row by row, as 0xRRGGBB.
    std::vector<unsigned long> Pixels(int x, int y, int width, int height);
    // Reads the clock picture whose top-left is at (x, y) on the screen: "HH:MM:SS".
    std::string ReadClock(int x, int y);
    // The same from a window's own pixels, its picture's top at `top`: where the screen's
    // cannot be read (the root of an XWayland that shows its windows one by one has none).
    std::string ReadClockOf(XWindow window, int top);

    // The pointer's place and the windows under it, from the top-level one down to the
    // deepest, each as "id WxH", "(unmapped)" after one that is not viewable: what a click
    // there reaches.
    std::string WindowsUnderPointer();

    void Sync();
    // Asks a window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    void Close(XWindow window);

  private:
    // The process's icon, viewable, and the window of another's that holds it.
    std::optional<std::pair<WindowInfo, WindowInfo>> DockedIcon(int pid);
    std::string ReadClockIn(XWindow drawable, int x, int y);
    unsigned long AtomOf(const char* name);
    int PidOf(XWindow window);

    _XDisplay* display_;
    XWindow root_;
};

// A program run beside the test (a panel, another window), stopped when the test ends.
class Background
{
  public:
    explicit Background(const std::vector<std::string>& command);
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    [[nodiscard]] int Pid() const { return pid_; }

  private:
    int pid_ = 0;
};

// Runs a command to its end; answers whether it succeeded.
bool RunToEnd(const std::vector<std::string>& command);
// Runs a command to its end; what it printed, or nothing if it failed.
std::optional<std::string> OutputOf(const std::vector<std::string>& command);
// Runs xdotool with the given arguments; answers whether it succeeded.
bool Xdotool(const std::vector<std::string>& args);
// Waits up to 5 s for `Followed` while a drag's button is still down with the pointer at
// (x, y), stirring the pointer a pixel and back every half second: a window manager that takes
// a move over may miss the last motion, made before its grab began on a busy machine, until
// the pointer stirs again, as a hand's never stays quite still (the clean room, its builds
// beside the tests, saw i3 and xfwm4 still behind after 2 s). Answers whether it followed.
bool WaitWhileStirring(int x, int y, const std::function<bool()>& Followed);
