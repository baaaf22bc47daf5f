#!/usr/bin/env bash
# Builds libjpeg-turbo from Debian's own source package (scripts/jpeg-source.sh), the same
# version as the Linux build's library, into ROOT/prefix (static library, headers,
# pkg-config file), once: a later run with the same version finds it built and does
# nothing.
#
#   scripts/build-libjpeg-turbo.sh ROOT [CMAKE-OPTION...]
#
# The options go to libjpeg-turbo's own CMake (a toolchain, compilers, flags, SIMD).
# scripts/build-windows.sh builds it for Windows, scripts/fuzz-pictures.sh with the
# fuzzer's instrumentation.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: scripts/build-libjpeg-turbo.sh ROOT [CMAKE-OPTION...]" >&2
  exit 2
fi
root=$1
shift
prefix="$root/prefix"
jobs=${JOBS:-$(nproc)}

version=$(scripts/jpeg-source.sh version)
stamp="$prefix/.built-$version"
[ -f "$stamp" ] && exit 0
rm -rf "$root"
source_dir=$(scripts/jpeg-source.sh fetch "$root/src")
# The library alone, static.
install_prefix="$(cd "$root" && pwd)/prefix"
cmake -S "$source_dir" -B "$root/build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$install_prefix" \
  -DCMAKE_INSTALL_LIBDIR="$install_prefix/lib" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_TURBOJPEG=OFF -Wno-dev "$@" >/dev/null
cmake --build "$root/build" -j "$jobs" >/dev/null
cmake --install "$root/build" >/dev/null
touch "$stamp"
