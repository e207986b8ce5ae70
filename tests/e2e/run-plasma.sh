#!/usr/bin/env bash
# By hand, not a test: runs a command on KDE Plasma as its users have it, KWin's virtual output
# (1920 x 1080) with XWayland and plasmashell with its default panel, torn down when the
# command ends. Plasma is not installed by scripts/setup (some 240 packages); install it first:
#   apt-get install --no-install-recommends plasma-workspace plasma-desktop kactivitymanagerd qtwayland5
#   tests/e2e/run-plasma.sh bash     # then, in that shell: build/bin/timer &
# The command gets WAYLAND_DISPLAY, DISPLAY and the session bus; KWin's screenshot interface
# and fake input are let in, so build/bin/e2e_wayland_pointer drives the pointer there.
set -u
# shellcheck source=wayland-session.sh
. "$(dirname "$0")/wayland-session.sh"
export TMPDIR=$own_home

start_session_bus

# KWin starts the shell once its XWayland is up, and tells it the X display. Plasma 5 is a Qt 5
# program: the platform is named for it, not inherited from KWin's offscreen one.
cat >"$own_home/plasma.sh" <<EOS
echo "\$DISPLAY" >"$own_home/x-display"
export QT_QPA_PLATFORM=wayland
kded5 >"$own_home/kded.log" 2>&1 &
/usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd >"$own_home/activities.log" 2>&1 &
exec plasmashell >"$own_home/plasmashell.log" 2>&1
EOS
cp "$(command -v kwin_wayland)" "$own_home/kwin_wayland"
KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 QT_QPA_PLATFORM=offscreen \
  "$own_home/kwin_wayland" --virtual --width 1920 --height 1080 --socket wayland-kwin \
  --no-lockscreen --no-global-shortcuts --xwayland "sh $own_home/plasma.sh" >"$own_home/kwin.log" 2>&1 &
session_pids+=($!)

# The panel is up once KWin keeps its strip out of the work area it tells X clients.
end=$((SECONDS + 60))
until [ -s "$own_home/x-display" ] && DISPLAY=$(cat "$own_home/x-display") xprop -root _NET_WORKAREA 2>/dev/null |
  grep -q '= 0, 0, 1920, 10[0-9][0-9]'; do
  if ((SECONDS >= end)); then
    echo "run-plasma: Plasma's panel did not come; its log:" >&2
    tail -20 "$own_home/plasmashell.log" >&2
    exit 1
  fi
  sleep 0.2
done
# A Plasma session's kded loads the tray's StatusNotifierWatcher as the session starts; the
# shell started here does not ask for it.
dbus-send --session --print-reply --dest=org.kde.kded5 /kded org.kde.kded5.loadModule \
  string:statusnotifierwatcher >/dev/null
DISPLAY=$(cat "$own_home/x-display")
export DISPLAY WAYLAND_DISPLAY=wayland-kwin
"$@"
