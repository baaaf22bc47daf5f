#!/usr/bin/env bash
# Makes the packages with CPack, into out/:
#   out/softrender_VERSION_ARCH.deb             the Linux programs for /usr, built from
#                                               nothing in build-package/
#   out/softrender-VERSION-windows-x86_64.zip   the Windows folder: demo.exe,
#                                               demo-render.exe, data/, LICENSE.txt and
#                                               README.txt, from build-windows/
#                                               (scripts/build-windows.sh)
#   out/softrender-VERSION-windows-x86_64.exe   the installer of that folder (NSIS): into
#                                               Program Files, a Start menu entry and an
#                                               uninstaller; silent with /S
#   scripts/package.sh [deb|zip|exe]            one of them; all three by default
# WINDOWS_PRESET=windows-test takes the Windows folder from build-test-windows/ instead,
# the tree of scripts/test.sh; PACKAGE_OUT=DIR puts the packages into DIR, and
# PACKAGE_BUILD=DIR builds the .deb's programs in DIR, so that the test command keeps
# out of out/ and build-package/.
# Install the .deb with `sudo apt install ./out/softrender_*.deb`, remove it with
# `sudo apt remove softrender`.
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-all}
case "$what" in
  deb | zip | exe | all) ;;
  *) echo "usage: scripts/package.sh [deb|zip|exe]" >&2; exit 2 ;;
esac
jobs=${JOBS:-$(nproc)}
out=${PACKAGE_OUT:-out}
deb_tree=${PACKAGE_BUILD:-build-package}
mkdir -p "$out"
out=$(cd "$out" && pwd)

make_deb() {
  bash scripts/deps.sh package
  rm -rf "$deb_tree" "$out"/softrender_*.deb
  # Built for /usr, so that the programs' own idea of the installed pictures' folder is
  # where the package puts them.
  cmake -S . -B "$deb_tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DDEMO_BUILD_TESTS=OFF -DDEMO_BUILD_BENCH=OFF >/dev/null
  cmake --build "$deb_tree" -j "$jobs"
  (cd "$deb_tree" && cpack -G DEB -B "$out" >/dev/null)
  rm -rf "$out/_CPack_Packages"
  echo "Made $(ls "$out"/softrender_*.deb)"
}

# make_windows GENERATOR SUFFIX: the .zip or the installer of the Windows folder.
make_windows() {
  local generator=$1 suffix=$2 preset=${WINDOWS_PRESET:-windows} tree=build-windows
  if [ "$preset" = windows-test ]; then tree=build-test-windows; fi
  if [ "$generator" = NSIS ]; then bash scripts/deps.sh installer; fi
  rm -f "$out"/softrender-*-windows-x86_64."$suffix"
  bash scripts/build-windows.sh "$preset"
  (cd "$tree" && cpack -G "$generator" -B "$out" >/dev/null)
  rm -rf "$out/_CPack_Packages"
  echo "Made $(ls "$out"/softrender-*-windows-x86_64."$suffix")"
}

if [ "$what" = all ] || [ "$what" = deb ]; then make_deb; fi
if [ "$what" = all ] || [ "$what" = zip ]; then make_windows ZIP zip; fi
if [ "$what" = all ] || [ "$what" = exe ]; then make_windows NSIS exe; fi
