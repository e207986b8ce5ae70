#pragma once
// Stacking where no window manager does it: the program's always-on-top window raises itself
// over a window that was mapped or restacked over it. Menus and tooltips (override-redirect,
// which the caller leaves out) stay on top, and so do windows that ask to stay above others
// themselves (`_NET_WM_STATE_ABOVE`, given as `AboveState`): two such never fight.
#include <xcb/xcb.h>

void StayAbove(xcb_connection_t* c, xcb_window_t ours, xcb_window_t other, xcb_atom_t AboveState);
