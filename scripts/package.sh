#!/usr/bin/env bash
# Makes the packages with CPack, into out/:
#   out/softrender_VERSION_ARCH.deb             the Linux programs for /usr, built from
#                                               nothing in build-package/
#   out/softrender-VERSION-windows-x86_64.zip   the Windows folder: demo.exe,
#                                               demo-render.exe, data/ and LICENSE.txt,
#                                               from build-windows/ (scripts/build-windows.sh)
#   scripts/package.sh [deb|zip]                one of them; both by default
# WINDOWS_PRESET=windows-test takes the Windows folder from build-test-windows/ instead,
# the tree of scripts/test.sh.
# Install the .deb with `sudo apt install ./out/softrender_*.deb`, remove it with
# `sudo apt remove softrender`.
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-all}
case "$what" in
  deb | zip | all) ;;
  *) echo "usage: scripts/package.sh [deb|zip]" >&2; exit 2 ;;
esac
jobs=${JOBS:-$(nproc)}
mkdir -p out

make_deb() {
  bash scripts/deps.sh package
  rm -rf build-package out/softrender_*.deb
  # Built for /usr, so that the programs' own idea of the installed pictures' folder is
  # where the package puts them.
  cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DDEMO_BUILD_TESTS=OFF -DDEMO_BUILD_BENCH=OFF >/dev/null
  cmake --build build-package -j "$jobs"
  (cd build-package && cpack -G DEB -B "$PWD/../out" >/dev/null)
  rm -rf out/_CPack_Packages
  echo "Made $(ls out/softrender_*.deb)"
}

make_zip() {
  local preset=${WINDOWS_PRESET:-windows} tree=build-windows
  if [ "$preset" = windows-test ]; then tree=build-test-windows; fi
  rm -f out/softrender-*-windows-x86_64.zip
  bash scripts/build-windows.sh "$preset"
  (cd "$tree" && cpack -G ZIP -B "$PWD/../out" >/dev/null)
  rm -rf out/_CPack_Packages
  echo "Made $(ls out/softrender-*-windows-x86_64.zip)"
}

if [ "$what" != zip ]; then make_deb; fi
if [ "$what" != deb ]; then make_zip; fi
