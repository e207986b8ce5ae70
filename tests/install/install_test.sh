#!/usr/bin/env bash
# The installation: what `cmake --install` puts where, the desktop entry and the AppStream
# metadata through their validators, and the .deb that CPack makes.
#   install_test.sh BUILD_DIR
set -u
build=$1
fail=0
check() { if eval "$2"; then :; else echo "FAIL: $1"; fail=1; fi; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/usr" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
id=io.github.timeworks.Timer
check "the program in bin/" '[ -x "$work/usr/bin/timer" ]'
check "the desktop entry" '[ -f "$work/usr/share/applications/$id.desktop" ]'
check "the AppStream metadata" '[ -f "$work/usr/share/metainfo/$id.metainfo.xml" ]'
check "the scalable icon" '[ -f "$work/usr/share/icons/hicolor/scalable/apps/$id.svg" ]'
for side in 16 22 24 32 48 64; do
  png="$work/usr/share/icons/hicolor/${side}x${side}/apps/$id.png"
  check "the ${side}px icon" '[ -f "$png" ] && file "$png" | grep -q "$side x $side"'
done
check "desktop-file-validate" 'desktop-file-validate "$work/usr/share/applications/$id.desktop"'
check "appstreamcli validate" 'appstreamcli validate --no-net --pedantic "$work/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; false; }'
check "the desktop entry starts the installed program" 'grep -q "^Exec=timer$" "$work/usr/share/applications/$id.desktop"'

(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls -t "$build"/timer_*.deb | head -n 1)
depends=$(dpkg-deb -f "$deb" Depends)
check "the .deb depends on Qt's widgets (from dpkg-shlibdeps): $depends" '[[ "$depends" == *libqt6widgets6* ]]'
check "the .deb depends on libjpeg62-turbo" '[[ "$depends" == *libjpeg62-turbo* ]]'
check "the .deb depends on the X11 platform plugin" '[[ "$depends" == *qt6-qpa-plugins* ]]'
check "the .deb holds /usr/bin/timer" 'dpkg-deb -c "$deb" | grep -q " ./usr/bin/timer$"'
check "the .deb shows no fonts to other programs" '! dpkg-deb -c "$deb" | grep -q fontconfig'
check "no fontconfig drop-in shows Wine's fonts to every program" '! fc-list : file | grep -q /usr/share/wine/fonts/'
check "the .deb holds the desktop entry" 'dpkg-deb -c "$deb" | grep -q "applications/$id.desktop$"'
exit $fail
