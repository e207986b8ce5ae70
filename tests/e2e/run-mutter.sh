#!/usr/bin/env bash
# Runs a command on a GNOME Wayland desktop of its own: mutter alone (no GNOME Shell, so no top
# bar and no tray), or with --shell GNOME Shell itself (its top bar, its overview, the same
# mutter inside), headless, one virtual monitor of 1920 x 1080, with its XWayland; torn down
# when the command ends; its exit status is the command's. The command gets WAYLAND_DISPLAY, and
# DISPLAY and XAUTHORITY for mutter's XWayland, where the program goes since mutter offers no
# layer shell. Where the compositor cannot start, the exit status is 77 (CTest counts the test
# as skipped, and says so).
#
#   run-mutter.sh [--shell] COMMAND...
set -u
compositor=mutter
if [ "${1:-}" = --shell ]; then
  compositor=gnome-shell
  shift
fi
for arg in "$@"; do [ "$arg" = --gtest_list_tests ] && exec "$@"; done
# shellcheck source=wayland-session.sh
. "$(dirname "$0")/wayland-session.sh"

start_session_bus
# GNOME Shell asks the system bus for logind and other services at its start and gives up its
# start where it cannot reach one; the run's own bus answers that none is there.
[ "$compositor" = gnome-shell ] && export DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS

"$compositor" --wayland --headless --virtual-monitor 1920x1080 --wayland-display=wayland-mutter \
  >"$own_home/mutter.log" 2>&1 &
mutter_pid=$!
session_pids+=("$mutter_pid")

# mutter says which X display its XWayland took, and writes that server's key to a file of
# its own in the runtime folder.
end=$((SECONDS + 30))
display=
auth=
until [ -n "$display" ] && [ -S "$XDG_RUNTIME_DIR/wayland-mutter" ] &&
  DISPLAY=$display XAUTHORITY=$auth xdpyinfo >/dev/null 2>&1; do
  if ((SECONDS >= end)) || ! kill -0 "$mutter_pid" 2>/dev/null; then
    echo "run-mutter: $compositor did not start here; the test is skipped" >&2
    cat "$own_home/mutter.log" >&2
    exit 77
  fi
  sleep 0.1
  display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$own_home/mutter.log")
  auth=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n 1)
done
export WAYLAND_DISPLAY=wayland-mutter DISPLAY=$display XAUTHORITY=$auth
"$@"
