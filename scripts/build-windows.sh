#!/usr/bin/env bash
# Cross-builds the Windows programs, build-windows/bin/demo.exe and demo-render.exe, with
# mingw-w64: 64-bit, statically linked, needing no DLL but the system's. libjpeg-turbo
# is built for the target from Debian's own source package, the same version as the
# Linux build's library, once into the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh windows

build=build-windows
jpeg_root="$build/libjpeg-turbo"
toolchain="$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake"
jobs=$(nproc)

# Its SIMD code gives the same bytes as the plain code.
scripts/build-libjpeg-turbo.sh "$jpeg_root" --toolchain "$toolchain" \
  -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
# The preset names the same toolchain, build folder and libjpeg-turbo prefix.
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
echo "Built $build/bin/demo.exe and $build/bin/demo-render.exe"
