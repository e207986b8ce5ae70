#!/usr/bin/env bash
# The Windows installer under Wine, in the prefix of the caller's (WINEPREFIX): a silent
# install for the whole machine; on a virtual desktop, a start of the installed program, an
# upgrade while it runs (the clock is closed and timer.exe replaced), the clock closing when the
# Restart Manager asks, and a removal while it runs (closed, and nothing left behind); then an
# upgrade and a removal while another program holds timer.exe open (done at the next start).
#   windows_install_test.sh path/to/timer-setup.exe   (the test helpers in bin/ beside it)
set -euo pipefail
setup=$(realpath "$1")
helpers=$(dirname "$setup")/bin
cd "$(dirname "$0")/../.."

wait_for() { # wait_for SECONDS COMMAND...: polls COMMAND until it succeeds
  local end=$((SECONDS + $1)); shift
  until "$@"; do ((SECONDS < end)) || return 1; sleep 0.2; done
}
fail() { echo "windows_install_test: $*" >&2; exit 1; }
installed="$WINEPREFIX/drive_c/Program Files/Timer"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Таймер.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TimeWorksTimer'

env -u DISPLAY wine "$setup" /S
wait_for 20 test -f "$installed/timer.exe" || fail "the installer put no timer.exe in place"
wait_for 10 test -f "$shortcut" || fail "no Start-menu shortcut for every user"
env -u DISPLAY wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "no uninstall entry"
# The installer's wineserver has no display: the program must not start under it.
wineserver -k 2>/dev/null || true
wineserver -w

export INSTALLED="$installed" SETUP="$setup" HELPERS="$helpers"
tests/e2e/run-desktop.sh bash -c '
  set -u
  wineserver -p
  wait_for() { local end=$((SECONDS + $1)); shift; until "$@"; do ((SECONDS < end)) || return 1; sleep 0.2; done; }
  fail() { echo "windows_install_test: $*" >&2; wineserver -k; exit 1; }
  shown() { xdotool search --onlyvisible --name "Таймер" >/dev/null 2>&1; }
  gone() { ! shown && { [ ! -e /proc/$pid ] || grep -q "^State:.*Z" /proc/$pid/status; }; }
  start() { wine "$INSTALLED/timer.exe" & pid=$!; wait_for 10 shown; }

  start || fail "the installed program showed no window"
  # An upgrade while the clock runs: it closes, and the new timer.exe takes the old one'"'"'s place.
  touch -d 2000-01-01 "$INSTALLED/timer.exe"
  wine "$SETUP" /S
  wait_for 20 gone || fail "the upgrade left the clock running"
  [ "$(stat -c %Y "$INSTALLED/timer.exe")" -gt 946771200 ] || fail "the upgrade did not replace timer.exe"
  wait $pid 2>/dev/null || true

  # What the Restart Manager asks of a program that holds the file, in any session.
  start || fail "the upgraded program showed no window"
  wine "$HELPERS/close_as_restart_manager.exe" || fail "the clock did not agree to close for the Restart Manager"
  wait_for 10 gone || fail "the clock stayed when the Restart Manager asked it to close"
  wait $pid 2>/dev/null || true

  start || fail "the program showed no window again"
  wine "$INSTALLED/uninstall.exe" /S
  wait_for 20 test ! -e "$INSTALLED/timer.exe" || fail "the removal left timer.exe"
  wait_for 10 gone || fail "the removal left the clock running"
  wait $pid 2>/dev/null || true
  wineserver -k'
wineserver -w
wait_for 10 test ! -e "$shortcut" || fail "the uninstaller left the shortcut"
if env -u DISPLAY wine reg query "$uninstall_key" >/dev/null 2>&1; then
  fail "the uninstaller left its entry"
fi

# Another program holds timer.exe open, and nothing can close it: an upgrade puts the new one
# in its place at the next start of Windows and says so (3010, which the shell sees as 194).
# Wine's "restart" (wineboot -r) does what Windows does as it starts.
env -u DISPLAY wine "$setup" /S
wait_for 20 test -f "$installed/timer.exe" || fail "the installer put no timer.exe in place again"
touch -d 2000-01-01 "$installed/timer.exe"
env -u DISPLAY wine "$helpers/hold_file.exe" "$installed/timer.exe" &
holder=$!
status=0
env -u DISPLAY wine "$setup" /S || status=$?
[ "$status" -eq $((3010 % 256)) ] || fail "an upgrade over a held timer.exe ended with $status, not 3010"
[ "$(stat -c %Y "$installed/timer.exe")" -lt 946771200 ] || fail "the held timer.exe was replaced at once"
kill "$holder"; wait "$holder" 2>/dev/null || true
env -u DISPLAY wine wineboot -r
wineserver -w
[ "$(stat -c %Y "$installed/timer.exe")" -gt 946771200 ] || fail "the restart did not put the new timer.exe in place"
[ ! -e "$installed/timer.exe.new" ] || fail "the new timer.exe was left beside its place"

# A removal while it is held: removed at the next start.
env -u DISPLAY wine "$helpers/hold_file.exe" "$installed/timer.exe" &
holder=$!
env -u DISPLAY wine "$installed/uninstall.exe" /S
wait_for 20 eval '! env -u DISPLAY wine reg query "$uninstall_key" >/dev/null 2>&1' || fail "the removal did not end"
kill "$holder"; wait "$holder" 2>/dev/null || true
env -u DISPLAY wine wineboot -r
wineserver -w
[ ! -e "$installed/timer.exe" ] || fail "the restart did not remove the held timer.exe"
[ ! -e "$installed" ] || fail "the restart left the folder"
echo "installed, upgraded and removed over a running clock and over a held timer.exe"
