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
jpeg_prefix="$jpeg_root/prefix"
toolchain="$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake"
jobs=$(nproc)

build_libjpeg() {
  local version stamp
  version=$(scripts/jpeg-source.sh version)
  stamp="$jpeg_prefix/.built-$version"
  [ -f "$stamp" ] && return
  rm -rf "$jpeg_root"
  local source_dir
  source_dir=$(scripts/jpeg-source.sh fetch "$jpeg_root/src")
  # The library alone, static; its SIMD code gives the same bytes as the plain code.
  cmake -S "$source_dir" -B "$jpeg_root/build" -G Ninja \
    --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PWD/$jpeg_prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -Wno-dev >/dev/null
  cmake --build "$jpeg_root/build" -j "$jobs" >/dev/null
  cmake --install "$jpeg_root/build" >/dev/null
  touch "$stamp"
}

build_libjpeg
# The preset names the same toolchain, build folder and libjpeg-turbo prefix.
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
echo "Built $build/bin/demo.exe and $build/bin/demo-render.exe"
