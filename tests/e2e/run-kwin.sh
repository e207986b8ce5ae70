#!/usr/bin/env bash
# Runs a command on a KWin Wayland desktop of its own (KWin's virtual output, 1920 x 1080, no
# panel), torn down when the command ends; its exit status is the command's. The command gets
# WAYLAND_DISPLAY, a session bus shared with KWin, and TIMER_E2E_SHOT=kwin: pictures come from
# KWin's screenshot interface, let in without the permission a desktop file would give (where
# KWin has none, TIMER_E2E_SHOT=kwin-map: maps of its windows, WaylandDesktop.h).
#
#   run-kwin.sh COMMAND...
#   TIMER_E2E_KWIN_PANEL=1    with XWayland and a panel on it (tint2, a 40 px strut along the
#                             bottom), which KWin keeps out of the work area it tells X clients,
#                             as it does KDE Plasma's panel; the command gets DISPLAY too
#   TIMER_E2E_KWIN_PANEL=plasma  KDE Plasma as its users have it: XWayland and plasmashell with
#                             its default panel along the bottom and its tray's watcher; the
#                             command gets DISPLAY; skipped where Plasma is not installed
#
# KWin's binary carries a file capability, which a container may not grant: a copy without it
# is run. Where KWin cannot start at all, the exit status is 77 (CTest counts the test as
# skipped, and says so).
set -u
for arg in "$@"; do [ "$arg" = --gtest_list_tests ] && exec "$@"; done
# shellcheck source=wayland-session.sh
. "$(dirname "$0")/wayland-session.sh"
export TMPDIR=$own_home

start_session_bus

cp "$(command -v kwin_wayland)" "$own_home/kwin_wayland"
# KWin starts the panel once its XWayland is up, and tells it the X display.
panel=()
workarea='0, 0, 1920, 1040'
case ${TIMER_E2E_KWIN_PANEL:-} in
  '') ;;
  plasma)
    command -v plasmashell >/dev/null || { echo "run-kwin: KDE Plasma is not installed; the test is skipped" >&2; exit 77; }
    # Plasma is a Qt program of its own major version: the platform is named for it, not
    # inherited from KWin's offscreen one. Its default panel's height is its own to choose.
    kded=$(command -v kded6 kded5 | head -n 1)
    activities=$(find /usr/lib/*/libexec /usr/libexec -name kactivitymanagerd 2>/dev/null | head -n 1)
    cat >"$own_home/plasma.sh" <<EOS
echo "\$DISPLAY \$XAUTHORITY" >"$own_home/x-display"
export QT_QPA_PLATFORM=wayland
$kded >"$own_home/kded.log" 2>&1 &
$activities >"$own_home/activities.log" 2>&1 &
# KWin 6 starts XWayland only as its first X client comes, and tells X clients no work area
# settled before then (seen on KWin 6.3: no _NET_WORKAREA at all where the panel came first). A
# Plasma session's own X clients (xembedsniproxy) bring XWayland up as it starts; here xprop,
# an X client too, does, and the shell waits, for up to 10 s, until KWin manages the X screen.
for _ in \$(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
exec plasmashell >"$own_home/plasmashell.log" 2>&1
EOS
    # Plasma would pop up a note of each of the tests' screenshots over the desktop: do not
    # disturb, for as long as the run.
    printf '[DoNotDisturb]\nUntil=2100,1,1,0,0,0\n' >"$XDG_CONFIG_HOME/plasmanotifyrc"
    panel=(--xwayland "sh $own_home/plasma.sh")
    workarea='0, 0, 1920, 10[0-6][0-9]'
    ;;
  *) panel=(--xwayland "sh -c 'echo \"\$DISPLAY \$XAUTHORITY\" >$own_home/x-display; exec tint2 -c $(dirname "$0")/tint2rc'") ;;
esac
KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 QT_QPA_PLATFORM=offscreen \
  "$own_home/kwin_wayland" --virtual --width 1920 --height 1080 --socket wayland-kwin \
  --no-lockscreen --no-global-shortcuts "${panel[@]}" >"$own_home/kwin.log" 2>&1 &
kwin_pid=$!
session_pids+=("$kwin_pid")

kwin_has() { dbus-send --session --print-reply --dest=org.kde.KWin "$1" org.freedesktop.DBus.Introspectable.Introspect >/dev/null 2>&1; }
end=$((SECONDS + 30))
until [ -S "$XDG_RUNTIME_DIR/wayland-kwin" ] && kwin_has /Scripting; do
  if ((SECONDS >= end)) || ! kill -0 "$kwin_pid" 2>/dev/null; then
    # Said, and counted as skipped, not passed: KWin needs what a machine may not give it.
    echo "run-kwin: KWin did not start here; the test is skipped" >&2
    cat "$own_home/kwin.log" >&2
    exit 77
  fi
  sleep 0.05
done
# Pictures from KWin's screenshot interface, which comes as its effect loads. KWin 6 offers
# none where there is no GPU: then maps of where KWin has the windows, from its scripting
# interface (the tests that need a window's pixels skip, and say so).
shots=kwin-map
shot_end=$((SECONDS + 3))
while ((SECONDS < shot_end)); do
  if dbus-send --session --print-reply --dest=org.kde.KWin /Screenshot org.freedesktop.DBus.Introspectable.Introspect \
    2>/dev/null | grep -q screenshotFullscreen; then
    shots=kwin
    break
  fi
  sleep 0.05
done
[ "$shots" = kwin ] || echo "run-kwin: KWin offers no screenshots here; the tests see maps of its windows" >&2
export WAYLAND_DISPLAY=wayland-kwin TIMER_E2E_SHOT=$shots TIMER_E2E_KWIN_LOG=$own_home/kwin.log
if [ -n "${TIMER_E2E_KWIN_PANEL:-}" ]; then
  ((end += 60)) # plasmashell takes its time
  until [ -s "$own_home/x-display" ] && DISPLAY=$(cut -d' ' -f1 "$own_home/x-display") xprop -root _NET_WORKAREA 2>/dev/null |
    grep -q "= $workarea\$"; do
    if ((SECONDS >= end)); then
      echo "run-kwin: the panel did not take its strip of the work area" >&2
      cat "$own_home/kwin.log" >&2
      [ -f "$own_home/plasmashell.log" ] && tail -20 "$own_home/plasmashell.log" >&2
      exit 1
    fi
    sleep 0.05
  done
  read -r DISPLAY XAUTHORITY <"$own_home/x-display"
  export DISPLAY XAUTHORITY
  # A Plasma session's kded loads the tray's StatusNotifierWatcher as the session starts; the
  # shell started here does not ask for it.
  if [ "$TIMER_E2E_KWIN_PANEL" = plasma ]; then
    dbus-send --session --print-reply --dest="org.kde.$(basename "$kded")" /kded \
      "org.kde.$(basename "$kded").loadModule" string:statusnotifierwatcher >/dev/null
  fi
fi
"$@"
