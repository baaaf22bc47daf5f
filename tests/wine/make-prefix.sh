#!/usr/bin/env bash
# Makes the Wine prefix of one test run from nothing: quiet, without the add-on
# installers, and with its server stopped again so that each test starts its own.
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -d "$prefix" ]; then wineserver -k >/dev/null 2>&1 || true; fi
rm -rf "$prefix"
mkdir -p "$prefix"
unset DISPLAY WAYLAND_DISPLAY
wineboot --init >/dev/null 2>&1
wineserver -w
test -f "$prefix/system.reg"
