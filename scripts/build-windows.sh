#!/usr/bin/env bash
# Cross-builds the Windows programs, build-windows/bin/demo.exe and demo-render.exe, with
# mingw-w64: 64-bit, statically linked, needing no DLL but the system's. libjpeg-turbo
# is built for the target from Debian's own source package, the same version as the
# Linux build's library, once into the build tree.
#   scripts/build-windows.sh [PRESET]   PRESET windows (the default) or windows-test, the
#                                       tree of scripts/test.sh (build-test-windows/bin)
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-windows}
case "$preset" in
  windows) bin_dir=build-windows/bin ;;
  windows-test) bin_dir=build-test-windows/bin ;;
  *) echo "usage: scripts/build-windows.sh [windows|windows-test]" >&2; exit 2 ;;
esac

bash scripts/deps.sh windows

build=build-windows
jpeg_root="$build/libjpeg-turbo"
toolchain="$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake"
jobs=$(nproc)

# Its SIMD code gives the same bytes as the plain code.
scripts/build-libjpeg-turbo.sh "$jpeg_root" --toolchain "$toolchain" \
  -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
# The preset names the same toolchain, build folder and libjpeg-turbo prefix.
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
echo "Built $bin_dir/demo.exe and $bin_dir/demo-render.exe"
