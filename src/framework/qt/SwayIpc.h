#pragma once
// sway's own interface (its IPC socket, SWAYSOCK), for the window where it goes through sway's
// XWayland: sway centres a floating X window at every place it asks for, and tells X clients
// nothing of its bars. There the window is placed by asking sway, and the usable area is the
// one sway gives its workspaces.
#include <QPoint>
#include <QRect>

#include <optional>

// Whether the program's X display is sway's XWayland (an X window in a sway session).
bool OnSwayXWayland();
// Asks sway to put the X window at Place (its top-left, in the root's coordinates): false
// where sway does not have the window (not yet shown) or cannot be asked.
bool SwayMoveWindow(unsigned long Window, QPoint Place);
// The usable area sway gives the workspace shown on the output at Monitor (the output less
// its bars); nothing where sway cannot be asked or has no such output.
std::optional<QRect> SwayUsableArea(const QRect& Monitor);
