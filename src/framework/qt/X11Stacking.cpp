/*
 * Raises `ours` to the top of its siblings, unless the other window's state lists `AboveState`; a
 * state that is absent or not in 32-bit units does not stop the raise.
 */
#include "X11Stacking.h"

#include "X11Connection.h"

#include <algorithm>

void StayAbove(xcb_connection_t* c, xcb_window_t ours, xcb_window_t other, xcb_atom_t AboveState)
{
    const Reply state = Property(c, other, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 64);
    if (state && state->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(state.get()));
        // The length is in bytes: 12 bytes hold 3 atoms.
        const int count = xcb_get_property_value_length(state.get()) / 4;
        if (std::find(atoms, atoms + count, AboveState) != atoms + count)
            return;
    }
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, ours, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(c);
}
