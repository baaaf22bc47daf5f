#!/usr/bin/env bash
# Checks the Windows installer under Wine, in a prefix of its own, as a Windows user
# meets it:
#   check-installer.sh EXE REFERENCE.raw FILE...
# A silent install (/S) puts FILE... (paths in the Windows folder) and the uninstaller
# into Program Files\softrender and a Start menu entry for demo.exe; the installed
# demo-render.exe, run from an empty folder, draws the frame of clock value 2500 from the
# installed pictures, byte for byte REFERENCE.raw; the silent uninstall, once Wine has
# restarted (when Windows deletes what was in use), leaves no file that the install
# added and no registry key that names the package.
set -euo pipefail

exe=$(realpath "$1")
reference=$(realpath "$2")
shift 2
failures=0
fail() { echo "check-installer: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
# No Mono or Gecko installers, and no menu entries of the desktop's for the Start menu's.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

drive="$WINEPREFIX/drive_c"
files_of_drive() { (cd "$drive" && find . -type f | sort); }
registry_mentions() { grep -il softrender "$WINEPREFIX"/*.reg || true; }

wineboot --init >/dev/null 2>&1
wineserver -w
files_of_drive >"$work/before"

wine "$exe" /S >"$work/install.log" 2>&1 || fail "the silent install failed: $(cat "$work/install.log")"
wineserver -w
installed="$drive/Program Files/softrender"
for file in "$@" Uninstall.exe; do
  [ -f "$installed/$file" ] || fail "the install put no Program Files/softrender/$file"
done
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
[ -n "$(find "$menu" -name 'softrender demo.lnk')" ] || fail "the Start menu has no entry for the demo"

mkdir "$work/empty"
if (cd "$work/empty" &&
  wine 'C:\Program Files\softrender\demo-render.exe' --ticks 2500 --out frame.raw) \
  >"$work/render.log" 2>&1; then
  cmp -s "$work/empty/frame.raw" "$reference" ||
    fail "the installed demo-render.exe drew another frame than the .deb's"
else
  fail "the installed demo-render.exe failed: $(cat "$work/render.log")"
fi

wine 'C:\Program Files\softrender\Uninstall.exe' /S >"$work/uninstall.log" 2>&1 ||
  fail "the silent uninstall failed: $(cat "$work/uninstall.log")"
wineserver -w
# The uninstaller runs from a copy in the user's Temp folder, which Windows deletes at
# the next start.
wineboot --restart >/dev/null 2>&1
wineserver -w
files_of_drive >"$work/after"
left=$(comm -13 "$work/before" "$work/after")
[ -z "$left" ] || fail "the uninstall left files: $left"
[ ! -e "$installed" ] || fail "the uninstall left Program Files/softrender"
[ -z "$(find "$menu" -iname 'softrender*')" ] || fail "the uninstall left the Start menu's entry"
mentions=$(registry_mentions)
[ -z "$mentions" ] || fail "the uninstall left registry keys in $mentions: $(grep -i softrender "$WINEPREFIX"/*.reg)"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "check-installer: $(basename "$exe") installs, runs and uninstalls silently, leaving no file"
