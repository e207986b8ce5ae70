# shellcheck shell=bash
# What run-sway.sh, run-kwin.sh and run-mutter.sh share, sourced by each: a home of the run's
# own, and the processes the run starts (`session_pids`), ended with it, the home removed after
# them.
# shellcheck source=../../scripts/own-home.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/own-home.sh"
unset DISPLAY WAYLAND_DISPLAY
# XWayland's sockets go in /tmp/.X11-unix, which a booted machine has from its start
# (systemd-tmpfiles) but a container or a chroot may lack: mutter and sway then start no
# XWayland at all. Made as systemd makes it.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || true
session_pids=()
end_session() {
  local pid
  for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$own_home"
}
trap end_session EXIT
# A session bus of the run's own, for the compositor and the command (KWin's interfaces, the
# tray's host): started, ended with the run, and exported.
start_session_bus() {
  local address=unix:path=$own_home/bus
  dbus-daemon --session --address="$address" --nofork --nopidfile >/dev/null 2>&1 &
  session_pids+=($!)
  export DBUS_SESSION_BUS_ADDRESS=$address
}
