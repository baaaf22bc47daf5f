#!/usr/bin/env bash
# Checks the code's format, builds everything from nothing and runs every test: the
# unit, sequence and end-to-end tests in a release build; the same again under
# AddressSanitizer and UndefinedBehaviorSanitizer; the frame core without any SSE2 or
# AVX2 code, and the frame core cross-built for 64-bit ARM under qemu-user, each with
# its unit tests and with demo-render's frames checked byte for byte against the release
# build's; the Windows programs, cross-built, under Wine on Xvfb (in the release build's
# tests) with demo-render.exe's frames checked in the same way; the web build, its
# demo-render under node checked in the same way and its page in headless chromium
# (scripts/test-web.sh); and, when clang is there, the picture decoder's fuzz target for
# a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
bash scripts/check-format.sh
jobs=${JOBS:-$(nproc)}  # JOBS=8 scripts/test.sh on a shared machine

rm -rf build build-asan build-scalar build-aarch64
# libjpeg-turbo, built for Windows and for the fuzzer from its source package, is kept
# from an earlier run.
for tree in build-windows build-fuzz; do
  if [ -d "$tree" ]; then
    find "$tree" -mindepth 1 -maxdepth 1 ! -name libjpeg-turbo -exec rm -rf {} +
  fi
done
bash scripts/build-windows.sh

for preset in release asan scalar aarch64; do
  windows=()
  if [ "$preset" = release ]; then windows=(-DDEMO_WINDOWS_BIN="$PWD/build-windows/bin"); fi
  cmake --preset "$preset" "${windows[@]}"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

# The scalar build has no SSE2 or AVX2 source in it at all.
if ninja -C build-scalar -t targets all | grep -E '_(sse2|avx2)\.cpp' >/dev/null; then
  echo "build-scalar compiles SSE2 or AVX2 sources" >&2
  exit 1
fi
scripts/compare-frames.sh build/bin/demo-render -- build-scalar/bin/demo-render
scripts/compare-frames.sh build/bin/demo-render -- \
  qemu-aarch64 -L /usr/aarch64-linux-gnu build-aarch64/bin/demo-render
# The Wine prefix that the release build's tests made; drawing needs no display.
WINEPREFIX="$PWD/build/tests/wine/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  scripts/compare-frames.sh build/bin/demo-render -- \
  env -u DISPLAY -u WAYLAND_DISPLAY wine build-windows/bin/demo-render.exe

# The web stage: the page's modules and demo-render for node, and the page in chromium.
scripts/test-web.sh

if command -v clang++ >/dev/null; then
  scripts/fuzz-pictures.sh 60
fi
