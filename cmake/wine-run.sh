#!/usr/bin/env bash
# Runs a Windows test program under Wine for CTest (its emulator).
#
# The output goes through a file, not CTest's pipe: a process Wine starts beside the program
# (its desktop, a service) inherits the program's output and can outlive it, and on a pipe it
# would keep CTest waiting until the test timed out, long after the program had ended.
#
# A test program that ran prints something (GoogleTest's header at least). Now and then Wine
# fails to start a program at all, with nothing printed and within a tenth of a second: that
# start is tried once more, and said so.
out=$(mktemp /tmp/timer-wine-out-XXXXXX)
trap 'rm -f "$out"' EXIT
for attempt in 1 2; do
  wine "$@" >"$out" 2>&1 </dev/null
  status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ]; then break; fi
  [ "$attempt" -eq 1 ] && echo "wine-run: wine ended with status $status and printed nothing; starting it again" >&2
done
cat "$out"
exit "$status"
