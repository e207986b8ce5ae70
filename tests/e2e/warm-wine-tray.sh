#!/usr/bin/env bash
# Lets Wine's tray settle before the tests click it. Wine starts its explorer, which hosts the
# tray icons, with the first program, and loses clicks on its first icons for a while (a
# click that comes too early may leave the icon taking none at all). So the program runs
# once first until its icon has stayed in place for three seconds, and is then closed as a
# user closes it, so that its icon leaves the tray (a killed program's icon stays there for a
# while, where a test would click it instead of its own).
#   warm-wine-tray.sh DESKTOP_TOOL PROGRAM     (on the virtual desktop, with Wine's server up)
set -u
tool=$1 program=$2
# The top-left of the first icon Wine's explorer has docked in the panel, as +X+Y.
icon() { xwininfo -root -tree | awk '/"explorer.exe" "explorer.exe"\)  [0-9]+x[0-9]+\+0\+0  \+[0-9]+\+1[0-9][0-9][0-9]$/ {print $NF; exit}'; }
wine "$program" & pid=$!
end=$((SECONDS + 60))
last=$(icon) still=$SECONDS
until [ -n "$last" ] && ((SECONDS - still >= 3)); do
  ((SECONDS < end)) || { echo "warm-wine-tray: the program's icon did not settle in a minute" >&2; break; }
  sleep 0.5
  now=$(icon)
  [ "$now" = "$last" ] || { last=$now still=$SECONDS; }
done
"$tool" close 'Таймер' >/dev/null 2>&1
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
for _ in $(seq 50); do [ -z "$(icon)" ] && exit 0; sleep 0.2; done
echo "warm-wine-tray: the first program's icon stayed in the tray" >&2
exit 1
