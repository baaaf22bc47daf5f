#!/usr/bin/env bash
# Checks what scripts/package.sh made, as a user would meet it:
#   check-packages.sh DEB ZIP EXE
# The .deb: lintian finds no error and no warning in it, nor, with --pedantic, a missing
# hardening flag, an unstripped section, a page not compressed or a menu entry without
# keywords; its Depends name the libraries the programs link; extracted (dpkg-deb -x), it
# holds the programs, pictures, icon, metainfo, copyright, changelog, menu entries and
# compressed pages, the pages name /usr's pictures' folder, and from an empty folder its
# demo-render writes the frame of its own pictures and its demo runs on a virtual X server
# until asked to end. The .zip: the Windows folder, the programs beside data/, the licence
# and README.txt. The installer, in a Wine prefix of its own: a silent install (/S) puts
# the folder into Program Files with a Start menu entry, the installed demo-render.exe
# draws the frame that the .deb's draws, and the silent uninstall leaves no file and no
# registry key.
set -euo pipefail

deb=$1
zip=$2
exe=$3
failures=0
fail() { echo "check-packages: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# No error and no warning; of the hints that --pedantic adds, those of how Debian builds
# and lays out a package (hardening, stripped sections, compressed pages, menu keywords),
# which it gives for real faults. Its guesses at misspelt words inside the programs
# (a compiler's piece of "--stage" read as "tage") are left to the log. lintian warns as
# root that it need not be; that line is not a finding.
findings=$(lintian --pedantic --display-info "$deb" 2>&1 | grep -v 'running with root privileges' || true)
echo "$findings"
faults=$(grep -E '^[EW]: |hardening-|unneeded-section|uncompressed-manual-page|lacks-keywords|no-copyright|no-changelog' \
  <<<"$findings" || true)
[ -z "$faults" ] || fail "lintian: $faults"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 libjpeg62-turbo libpng16-16 libx11-6 libwayland-client0 libc6 libdecor-0-plugin-1-cairo; do
  [[ ",$depends," == *[\ ,]"$package"[\ ,\(]* ]] || fail "Depends lacks $package: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/demo usr/bin/demo-render \
  usr/share/softrender/texture.jpg usr/share/softrender/image.jpg usr/share/softrender/text.jpg \
  usr/share/icons/hicolor/16x16/apps/softrender.png usr/share/icons/hicolor/48x48/apps/softrender.png \
  usr/share/icons/hicolor/256x256/apps/softrender.png \
  usr/share/metainfo/org.softrender.demo.metainfo.xml usr/share/doc/softrender/copyright \
  usr/share/doc/softrender/changelog.gz usr/share/applications/demo.desktop \
  usr/share/man/man6/demo.6.gz usr/share/man/man6/demo-render.6.gz \
  "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/softrender/libsurface-only-vulkan-loader.so"; do
  [ -f "$root/$file" ] || fail "the .deb has no $file"
done
if ! [ -x "$root/usr/bin/demo" ] || ! [ -x "$root/usr/bin/demo-render" ]; then
  fail "the programs cannot be run"
fi
grep -q 'Icon=softrender' "$root/usr/share/applications/demo.desktop" || fail "the menu entry names no icon"
for page in demo.6.gz demo-render.6.gz; do
  zgrep -q '/usr/share/softrender' "$root/usr/share/man/man6/$page" || fail "$page names no /usr/share/softrender"
done

empty="$work/empty"
mkdir -p "$empty"
if (cd "$empty" && "$root/usr/bin/demo-render" --ticks 2500 --out frame.png &&
  "$root/usr/bin/demo-render" --ticks 2500 --out "$work/frame.raw"); then
  [ -s "$empty/frame.png" ] || fail "demo-render wrote no frame"
else
  fail "the .deb's demo-render, run from an empty folder, failed"
fi

# The demo from an empty folder on a virtual X server: still showing after a second and a
# half, and ending with status 0 when asked to (SIGTERM).
# The server picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
display_number=$(cat "$work/display")
(cd "$empty" && DISPLAY=":$display_number" exec "$root/usr/bin/demo" --window) 2>"$work/demo.err" &
demo_pid=$!
sleep 1.5
if kill -0 "$demo_pid" 2>/dev/null; then
  kill -TERM "$demo_pid"
  status=0
  wait "$demo_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the .deb's demo ended with status $status: $(cat "$work/demo.err")"
else
  status=0
  wait "$demo_pid" || status=$?
  fail "the .deb's demo ended early, status $status: $(cat "$work/demo.err")"
fi

listing=$(cmake -E tar tf "$zip")
folder=$(basename "$zip" .zip)
windows_files=(demo.exe demo-render.exe data/texture.jpg data/image.jpg data/text.jpg LICENSE.txt
  README.txt)
for file in "${windows_files[@]}"; do
  grep -qx "$folder/$file" <<<"$listing" || fail "the .zip has no $folder/$file"
done

bash "$(dirname "$0")/check-installer.sh" "$exe" "$work/frame.raw" "${windows_files[@]}" ||
  fail "the installer failed its check"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "check-packages: $(basename "$deb") and $(basename "$zip") hold what they should"
