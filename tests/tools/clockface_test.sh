#!/usr/bin/env bash
# clockface: a binary PPM of the clock for a good tick count, exit 2 and one line for a bad one.
set -u
tool=$1
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

header=$("$tool" 1 | head -c 14)
check "PPM header for 1 tick" '[ "$header" = "$(printf "P6\n256 82\n255\n")" ]'
size=$("$tool" 100000000 | wc -c)
check "PPM size" '[ "$size" -eq $((14 + 256 * 82 * 3)) ]'
check "same picture after 1 and 360001 ticks" 'cmp -s <("$tool" 1) <("$tool" 360001)'
check "different pictures after 1 and 2 ticks" '! cmp -s <("$tool" 1) <("$tool" 2)'
for bad in 0 -1 100000001 abc 1x "" "1 2"; do
  err=$("$tool" "$bad" 2>&1 >/dev/null); rc=$?
  check "exit 2 for '$bad'" '[ "$rc" -eq 2 ]'
  check "one line on stderr for '$bad'" '[ "$(printf "%s\n" "$err" | wc -l)" -eq 1 ] && [ -n "$err" ]'
done
"$tool" 1 2 >/dev/null 2>&1; check "exit 2 for two arguments" '[ $? -eq 2 ]'
exit $fail
