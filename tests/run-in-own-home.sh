#!/usr/bin/env bash
# Runs a command with a home and XDG folders of its own, removed when it ends; its exit
# status is the command's. The tests that start a toolkit or a tool that may keep files in
# the home (fontconfig's cache, Qt's runtime folder, appstream's cache) run through it.
#   run-in-own-home.sh COMMAND...
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../scripts/own-home.sh
. "$here/../scripts/own-home.sh"
trap 'rm -rf "$own_home"' EXIT
"$@"
