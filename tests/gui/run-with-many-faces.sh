#!/usr/bin/env bash
# Runs a command under a fontconfig setting that lists 2,400 faces or more, as a desktop with
# many languages' fonts has: the system's own setting, and a folder of links to the system's
# font files under other names until they make 2,400 (their cache made in that folder, never in
# the system's). Its exit status is the command's.
#   run-with-many-faces.sh COMMAND...
set -euo pipefail
dir=$(mktemp -d /tmp/timer-many-faces-XXXXXX)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/faces"
mapfile -t files < <(fc-list --format '%{file}\n' | grep -E '\.(ttf|otf)$' | sort -u)
((${#files[@]})) || { echo "run-with-many-faces: the system lists no font files" >&2; exit 1; }
for ((n = 0; n < 2400; n++)); do
  file=${files[n % ${#files[@]}]}
  ln -s "$file" "$dir/faces/$n-${file##*/}"
done
cat >"$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$dir/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$dir/faces</dir>
</fontconfig>
CONF
export FONTCONFIG_FILE=$dir/fonts.conf
faces=$(fc-list | wc -l)
echo "run-with-many-faces: the setting lists $faces faces"
((faces >= 2400)) || { echo "run-with-many-faces: too few faces" >&2; exit 1; }
"$@"
