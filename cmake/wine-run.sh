#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest (its emulator), with the program's output passed
# on through a file. Services that Wine starts beside the program (the first program in a
# prefix starts them) inherit its output: on a pipe they would keep CTest waiting for its end
# until the test or the listing of the tests timed out, after the program itself had ended.
out=$(mktemp /tmp/timer-wine-out-XXXXXX)
wine "$@" >"$out" 2>&1 </dev/null
status=$?
cat "$out"
rm -f "$out"
exit $status
