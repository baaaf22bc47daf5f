#!/usr/bin/env bash
# Builds libjpeg-turbo from Debian's own source package, the same version as the Linux
# build's library, into ROOT/prefix (static library, headers, pkg-config file), once:
# a later run with the same version finds it built and does nothing.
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
    echo "build-libjpeg-turbo: apt has no Debian archive configured to fetch sources from" >&2
    exit 1
  fi
  # Classic one-line entries and deb822 stanzas cannot share a file.
  if printf '%s\n' "$entries" | grep -q '^deb-src '; then list=${list%.sources}.list; fi
  printf '%s\n' "$entries" | $sudo tee "$list" >/dev/null
  # A third-party archive without sources fails the update; what counts is that
  # Debian's sources of libjpeg-turbo can now be had.
  $sudo apt-get update -qq || true
  if ! apt-get source --print-uris libjpeg-turbo >/dev/null 2>&1; then
    echo "build-libjpeg-turbo: apt finds no source package of libjpeg-turbo (see $list)" >&2
    exit 1
  fi
}

version=$(jpeg_version)
stamp="$prefix/.built-$version"
[ -f "$stamp" ] && exit 0
ensure_deb_src
rm -rf "$root"
mkdir -p "$root/src"
(cd "$root/src" && apt-get source -qq "libjpeg-turbo=$version")
source_dir=$(find "$root/src" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
if [ -z "$source_dir" ]; then
  echo "build-libjpeg-turbo: apt-get source gave no libjpeg-turbo tree" >&2
  exit 1
fi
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
