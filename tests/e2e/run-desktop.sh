#!/usr/bin/env bash
# Runs a command on a virtual desktop of its own, torn down when the command ends; its exit
# status is the command's. By default: Xvfb at 1920 x 1080, the openbox window manager, and
# a tint2 panel along the bottom with a taskbar, a system tray and a 40-pixel strut.
#
#   run-desktop.sh COMMAND...
#
# The desktop can be changed through the environment:
#   TIMER_E2E_SCREEN=3840x1080           the size of the X screen
#   TIMER_E2E_MONITORS="A:1920x1080+1920+0 B:1920x1080+0+0"
#                                        RandR monitors, the first one primary
#   TIMER_E2E_WM=openbox|xfwm4|fluxbox|i3|none   (xfwm4 gets a session bus, which it needs;
#                                        i3 brings its own bar and tray along the bottom)
#   TIMER_E2E_PANELS="tint2rc tint2-right.rc"   panels (tint2 configurations here), or "none"
#   TIMER_E2E_SESSION_BUS=1              a D-Bus session bus of the desktop's own
# The pids of the server, the window manager and the first panel are exported
# (TIMER_E2E_*_PID) for tests that take one of them away.
#
# Every desktop has a home and XDG folders of its own, removed with it: the window managers,
# the panels, D-Bus, fontconfig and Wine keep their files there, never in the user's home.
set -u
# Listing the tests (CTest's discovery) needs no desktop.
for arg in "$@"; do [ "$arg" = --gtest_list_tests ] && exec "$@"; done
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/own-home.sh
. "$here/../../scripts/own-home.sh"
# The desktop tool is built beside the tests; CTest runs this script with the test binary
# as the command.
tool=${TIMER_E2E_TOOL:-$(dirname "${1:-.}")/e2e_desktop_tool}

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds; false when time runs out.
# The deadlines are generous: each wait ends as soon as its state is reached, and a loaded
# machine can be slow to start a server.
wait_until() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.05
  done
}

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$own_home"
}
trap cleanup EXIT

# The server picks a display number no other server holds (their sockets are seen across
# chroots and containers, lock files are not), and writes it once it takes connections.
Xvfb -displayfd 3 -screen 0 "${TIMER_E2E_SCREEN:-1920x1080}x24" -nolisten tcp -noreset \
  3>"$own_home/display" >/dev/null 2>&1 &
pids+=($!)
export TIMER_E2E_XVFB_PID=$!
if ! wait_until 30 grep -q '[0-9]' "$own_home/display"; then
  echo "run-desktop.sh: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=:$(tr -dc '0-9' <"$own_home/display")
export DISPLAY

if [ -n "${TIMER_E2E_MONITORS:-}" ]; then
  # shellcheck disable=SC2086
  "$tool" monitors $TIMER_E2E_MONITORS || exit 1
fi

wm=${TIMER_E2E_WM:-openbox}
# xfwm4's settings come through xfconf, which the session bus starts, from the desktop's
# configuration folder: a copy of the one here.
[ "$wm" = xfwm4 ] && cp -r "$here/xfce/." "$XDG_CONFIG_HOME/"
if [ -n "${TIMER_E2E_SESSION_BUS:-}" ] || [ "$wm" = xfwm4 ]; then
  bus_file=$(mktemp)
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$bus_file" 4>"$bus_file.pid"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$bus_file")
  export DBUS_SESSION_BUS_ADDRESS
  pids+=("$(cat "$bus_file.pid")")
  rm -f "$bus_file" "$bus_file.pid"
else
  unset DBUS_SESSION_BUS_ADDRESS
fi

case "$wm" in
  openbox) openbox --config-file "$here/openbox.xml" >/dev/null 2>&1 & ;;
  xfwm4) xfwm4 --compositor=off >/dev/null 2>&1 & ;;
  # fluxbox writes its settings back: it gets a copy. When ~/.fluxbox is missing, its first
  # start writes Debian's defaults over the settings file it was given; with the folder and
  # every file it looks for already there, it keeps ours.
  fluxbox)
    mkdir -p "$HOME/.fluxbox"
    cp "$here/fluxbox/init" "$HOME/.fluxbox/init"
    touch "$HOME/.fluxbox/"{keys,apps,menu,overlay,windowmenu}
    fluxbox -rc "$HOME/.fluxbox/init" >/dev/null 2>&1 &
    ;;
  i3) i3 -c "$here/i3config" >/dev/null 2>&1 & ;;
  none) ;;
  *) echo "run-desktop.sh: unknown window manager $wm" >&2; exit 2 ;;
esac
if [ "$wm" != none ]; then
  pids+=($!)
  export TIMER_E2E_WM_PID=$!
  # Really running, and the one asked for: a window manager that fails to start may leave
  # another's properties behind, or none.
  wm_running() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*' | head -n 1)
    [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -qi "\"$wm\""
  }
  if ! wait_until 30 wm_running; then
    echo "run-desktop.sh: the window manager $wm did not start" >&2
    exit 1
  fi
fi

# i3's own bar holds the tray and a strut, inside a frame of i3's.
if [ "$wm" = i3 ] && [ -x "$tool" ]; then
  "$tool" wait-panel
fi

panels=${TIMER_E2E_PANELS:-tint2rc}
export TIMER_E2E_TINT2RC="$here/tint2rc"
if [ "$panels" != none ]; then
  first=1
  for rc in $panels; do
    tint2 -c "$here/$rc" >/dev/null 2>&1 &
    pids+=($!)
    if [ $first = 1 ]; then export TIMER_E2E_TINT2_PID=$! TIMER_E2E_TINT2RC="$here/$rc"; first=0; fi
  done
  # Ready once a panel has its strut and the tray is up; a moment more for the window
  # manager to take the strut in.
  if [ -x "$tool" ]; then
    "$tool" wait-panel
  else
    # Without the tool (scripts/run, bench/desktop): the default panel's strut in the work area.
    workarea_set() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q "1920, 1040"; }
    wait_until 30 workarea_set
  fi
  sleep 0.3
fi

"$@"
