#!/usr/bin/env bash
# Runs a command on a virtual desktop of its own: Xvfb at 1920 x 1080, the openbox window
# manager, and a tint2 panel along the bottom with a taskbar, a system tray and a 40-pixel
# strut. The desktop is torn down when the command ends; its exit status is the command's.
# The pids of the server, the window manager and the panel are exported (TIMER_E2E_*_PID)
# for tests that take one of them away.
#
#   run-desktop.sh COMMAND...
set -u
here=$(cd "$(dirname "$0")" && pwd)

# A display number that no other server holds.
for n in $(seq 90 190); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
export TIMER_E2E_XVFB_PID=$!
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

openbox --config-file "$here/openbox.xml" >/dev/null 2>&1 &
pids+=($!)
export TIMER_E2E_WM_PID=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done

tint2 -c "$here/tint2rc" >/dev/null 2>&1 &
pids+=($!)
export TIMER_E2E_TINT2_PID=$! TIMER_E2E_TINT2RC="$here/tint2rc"
# Ready once its strut has shrunk the work area; a moment more for its tray.
for _ in $(seq 100); do xprop -root _NET_WORKAREA 2>/dev/null | grep -q "1920, 1040" && break; sleep 0.05; done
sleep 0.3

"$@"
