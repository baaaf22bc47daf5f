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
jpeg_prefix="$jpeg_root/prefix"
toolchain="$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake"
jobs=$(nproc)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# The version to build: the one that the Linux build links, else the one apt would install.
jpeg_version() {
  local installed
  installed=$(dpkg-query -W -f='${Version}\n' libjpeg62-turbo-dev 2>/dev/null | head -n 1)
  if [ -n "$installed" ]; then
    echo "$installed"
  else
    apt-cache policy libjpeg62-turbo-dev | awk '/Candidate:/ { print $2 }'
  fi
}

# apt-get source needs deb-src entries. Ours mirror the system's own binary entries, so
# that the sources come from the same archive as the packages.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/softrender-deb-src.sources
  if apt-get source --print-uris libjpeg-turbo >/dev/null 2>&1; then return; fi
  local entries
  entries=$(
    {
      cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true
      echo
    } | awk '
      BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:[^\n]*(^| )deb( |\n|$)/ {
        sub(/Types:[^\n]*/, "Types: deb-src"); print
      }'
    if [ -f /etc/apt/sources.list ]; then
      awk '$1 == "deb" { $1 = "deb-src"; print }' /etc/apt/sources.list
    fi
  )
  if [ -z "$entries" ]; then
    echo "build-windows: apt has no Debian archive configured to fetch sources from" >&2
    exit 1
  fi
  # Classic one-line entries and deb822 stanzas cannot share a file.
  if printf '%s\n' "$entries" | grep -q '^deb-src '; then list=${list%.sources}.list; fi
  printf '%s\n' "$entries" | $sudo tee "$list" >/dev/null
  # A third-party archive without sources fails the update; what counts is that
  # Debian's sources of libjpeg-turbo can now be had.
  $sudo apt-get update -qq || true
  if ! apt-get source --print-uris libjpeg-turbo >/dev/null 2>&1; then
    echo "build-windows: apt finds no source package of libjpeg-turbo (see $list)" >&2
    exit 1
  fi
}

build_libjpeg() {
  local version stamp
  version=$(jpeg_version)
  stamp="$jpeg_prefix/.built-$version"
  [ -f "$stamp" ] && return
  ensure_deb_src
  rm -rf "$jpeg_root"
  mkdir -p "$jpeg_root/src"
  (cd "$jpeg_root/src" && apt-get source -qq "libjpeg-turbo=$version")
  local source_dir
  source_dir=$(find "$jpeg_root/src" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
  if [ -z "$source_dir" ]; then
    echo "build-windows: apt-get source gave no libjpeg-turbo tree" >&2
    exit 1
  fi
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
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
echo "Built $bin_dir/demo.exe and $bin_dir/demo-render.exe"
