#!/usr/bin/env bash
# Runs a command on a Wayland desktop of its own, torn down when the command ends; its exit
# status is the command's: sway on a headless output of 1920 x 1080 with swaybar along the
# bottom, no X server (the program must be a native Wayland window or fail).
#
#   run-sway.sh COMMAND...
#   TIMER_E2E_SWAY_SCALE=2               the output's scale (1.5: a fractional one)
#   TIMER_E2E_SWAY_BAR=top               swaybar along the top instead
#   TIMER_E2E_SWAY_OUTPUTS=2             a second output of the same size right of the first,
#                                        focused, as the monitor the user works on (the test
#                                        pointer's steps span both: TIMER_E2E_POINTER_EXTENT)
#   TIMER_E2E_SWAY_XWAYLAND=1            with sway's XWayland; the command gets its DISPLAY too
#   TIMER_E2E_SWAY_NESTED=1              the command runs on a second sway, nested in the first
#                                        (no bar): its outputs are windows of the outer sway,
#                                        which a test closes to unplug one and makes with
#                                        `swaymsg create_output` (sway 1.7 cannot take a
#                                        headless output away); the outer one's socket is
#                                        TIMER_E2E_OUTER_SWAYSOCK
#
# sway will not run as root: it runs as nobody, in a home and runtime folder of its own that
# the command (root) reaches too. The command gets WAYLAND_DISPLAY and SWAYSOCK.
set -u
for arg in "$@"; do [ "$arg" = --gtest_list_tests ] && exec "$@"; done
# shellcheck source=wayland-session.sh
. "$(dirname "$0")/wayland-session.sh"
unset SWAYSOCK

# The output is 1920 x 1080 logical pixels at any scale.
scale=${TIMER_E2E_SWAY_SCALE:-1}
device_size=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 1920 * s, 1080 * s }')
cat >"$own_home/sway.conf" <<CONF
output HEADLESS-1 resolution $device_size position 0 0 scale $scale
xwayland $([ -n "${TIMER_E2E_SWAY_XWAYLAND:-}" ] && echo force || echo disable)
# The pointer is drawn into the output's picture here (no cursor plane): it hides when still.
seat * hide_cursor 100
bar {
    position ${TIMER_E2E_SWAY_BAR:-bottom}
    status_command while :; do echo bar; sleep 600; done
}
CONF
# sway's runtime folder is its own (nobody's); the command keeps its own and finds the socket
# by its full path.
sway_runtime=$own_home/sway-runtime
mkdir -m 700 "$sway_runtime"
chown nobody:nogroup "$sway_runtime" "$own_home/sway.conf"
# A session bus that sway (and so swaybar's tray, as nobody) and the command (as root) share:
# a session bus lets in its own user only, unless told otherwise.
bus_address=unix:path=$own_home/bus
cat >"$own_home/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>$bus_address</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$own_home/bus.conf" --nofork --nopidfile >/dev/null 2>&1 &
session_pids+=($!)
export DBUS_SESSION_BUS_ADDRESS=$bus_address
chmod 755 "$own_home"
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env HOME="$sway_runtime" DBUS_SESSION_BUS_ADDRESS="$bus_address" XDG_RUNTIME_DIR="$sway_runtime" XDG_CONFIG_HOME="$sway_runtime" \
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$own_home/sway.conf" >"$own_home/sway.log" 2>&1 &
sway_pid=$!
session_pids+=("$sway_pid")

end=$((SECONDS + 30))
until [ -S "$sway_runtime/wayland-1" ] && ls "$sway_runtime"/sway-ipc.*.sock >/dev/null 2>&1; do
  if ((SECONDS >= end)) || ! kill -0 "$sway_pid" 2>/dev/null; then
    echo "run-sway: sway did not start" >&2
    cat "$own_home/sway.log" >&2
    exit 1
  fi
  sleep 0.05
done
export WAYLAND_DISPLAY=$sway_runtime/wayland-1
SWAYSOCK=$(ls "$sway_runtime"/sway-ipc.*.sock)
export SWAYSOCK

if [ -n "${TIMER_E2E_SWAY_XWAYLAND:-}" ]; then
  # sway tells its children the X display once XWayland is up: one of them, as sway's user,
  # lets the command's user (root) in and writes the display down.
  until [ -n "$(cat "$sway_runtime/x-display" 2>/dev/null)" ] &&
    DISPLAY=$(cat "$sway_runtime/x-display") xprop -root >/dev/null 2>&1; do
    swaymsg -q exec 'xhost +si:localuser:root >/dev/null && echo "$DISPLAY" >"$XDG_RUNTIME_DIR/x-display"'
    if ((SECONDS >= end)); then
      echo "run-sway: sway's XWayland did not start" >&2
      cat "$own_home/sway.log" >&2
      exit 1
    fi
    sleep 0.2
  done
  DISPLAY=$(cat "$sway_runtime/x-display")
  export DISPLAY
fi

if [ "${TIMER_E2E_SWAY_OUTPUTS:-1}" = 2 ]; then
  swaymsg -q create_output &&
    swaymsg -q output HEADLESS-2 resolution "$device_size" position 1920 0 scale "$scale" &&
    swaymsg -q focus output HEADLESS-2 || { echo "run-sway: no second output" >&2; exit 1; }
  export TIMER_E2E_POINTER_EXTENT=3840x1080
fi

if [ -n "${TIMER_E2E_SWAY_NESTED:-}" ]; then
  printf 'xwayland disable\nseat * hide_cursor 100\n' >"$own_home/nested.conf"
  chown nobody:nogroup "$own_home/nested.conf"
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME="$sway_runtime" DBUS_SESSION_BUS_ADDRESS="$bus_address" XDG_RUNTIME_DIR="$sway_runtime" \
    XDG_CONFIG_HOME="$sway_runtime" WAYLAND_DISPLAY=wayland-1 \
    WLR_BACKENDS=wayland WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$own_home/nested.conf" >"$own_home/nested.log" 2>&1 &
  nested_pid=$!
  session_pids+=("$nested_pid")
  until [ -S "$sway_runtime/wayland-2" ] && [ "$(ls "$sway_runtime"/sway-ipc.*.sock | wc -l)" -eq 2 ]; do
    if ((SECONDS >= end)) || ! kill -0 "$nested_pid" 2>/dev/null; then
      echo "run-sway: the nested sway did not start" >&2
      cat "$own_home/nested.log" >&2
      exit 1
    fi
    sleep 0.05
  done
  export TIMER_E2E_OUTER_SWAYSOCK=$SWAYSOCK WAYLAND_DISPLAY=$sway_runtime/wayland-2
  SWAYSOCK=$(ls "$sway_runtime"/sway-ipc.*.sock | grep -vxF "$SWAYSOCK")
fi
"$@"
