#!/usr/bin/env bash
# Cross-builds the Windows programs, build-windows/bin/demo.exe and demo-render.exe, with
# mingw-w64: 64-bit, statically linked, needing no DLL but the system's. libjpeg-turbo,
# zlib and libpng are built for the target from Debian's own source packages, the same
# versions as the Linux build's libraries, once each: into build-windows/ for the preset
# windows, into build-test-windows-libs/ for windows-test, so that the test command's
# builds never touch the user's tree.
#   scripts/build-windows.sh [PRESET]   PRESET windows (the default) or windows-test, the
#                                       tree of scripts/test.sh (build-test-windows/bin)
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-windows}
# The libraries' folder is the one that the preset's DEMO_WINDOWS_DEPS names.
case "$preset" in
  windows) bin_dir="build-windows/bin" build="build-windows" ;;
  windows-test) bin_dir="build-test-windows/bin" build="build-test-windows-libs" ;;
  *) echo "usage: scripts/build-windows.sh [windows|windows-test]" >&2; exit 2 ;;
esac

bash scripts/deps.sh windows

jpeg_root="$build/libjpeg-turbo"
zlib_root="$build/zlib"
zlib_prefix="$zlib_root/prefix"
png_root="$build/libpng"
png_prefix="$png_root/prefix"
toolchain="$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake"
jobs=${JOBS:-$(nproc)}

# The version to build: the one that the Linux build links, else the one apt would install.
dev_version() {
  local installed
  installed=$(dpkg-query -W -f='${Version}\n' "$1" 2>/dev/null | head -n 1)
  if [ -n "$installed" ]; then
    echo "$installed"
  else
    apt-cache policy "$1" | awk '/Candidate:/ { print $2 }'
  fi
}

# The source package's tree of that version, unpacked afresh below $1/src.
fetch_source() {
  local root=$1 package=$2 version=$3 source_dir candidate
  scripts/jpeg-source.sh deb-src >/dev/null
  rm -rf "$root"
  mkdir -p "$root/src"
  # The binary package's own version first; where the archive cannot give that source
  # (a mirror without the security suite's), the other versions apt knows, newest first.
  for candidate in "$version" $(apt-cache showsrc "$package" | awk '/^Version:/ { print $2 }' |
    sort -u -r -V); do
    if (cd "$root/src" && apt-get source -qq "$package=$candidate" >/dev/null 2>&1); then break; fi
    rm -rf "${root:?}/src" && mkdir -p "$root/src"
  done
  source_dir=$(find "$root/src" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  if [ -z "$source_dir" ]; then
    echo "build-windows: apt-get source gave no $package tree" >&2
    exit 1
  fi
  echo "$source_dir"
}

# The static libz.a from the library's sources, the C files at the top of its tree, as
# zlib's own makefile for mingw makes it (Debian's source leaves that makefile out); the
# pkg-config file that libpng's names is written here.
build_zlib() {
  local version stamp source_dir prefix objects
  version=$(dev_version zlib1g-dev)
  stamp="$zlib_prefix/.built-$version"
  [ -f "$stamp" ] && return
  source_dir=$(fetch_source "$zlib_root" zlib "$version")
  prefix="$PWD/$zlib_prefix"
  objects="$zlib_root/objects"
  mkdir -p "$objects" "$prefix/include" "$prefix/lib/pkgconfig"
  for c in "$source_dir"/*.c; do
    x86_64-w64-mingw32-gcc-posix -O2 -c "$c" -o "$objects/$(basename "${c%.c}").o"
  done
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libz.a" "$objects"/*.o
  cp "$source_dir/zlib.h" "$source_dir/zconf.h" "$prefix/include/"
  # shellcheck disable=SC2016 # pkg-config expands ${prefix} and the others itself
  printf '%s\n' "prefix=$prefix" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' '' \
    'Name: zlib' 'Description: zlib compression library' "Version: ${version#*:}" \
    'Libs: -L${libdir} -lz' 'Cflags: -I${includedir}' >"$prefix/lib/pkgconfig/zlib.pc"
  touch "$stamp"
}

# The library alone, static, over that zlib.
build_libpng() {
  local version stamp source_dir
  version=$(dev_version libpng-dev)
  stamp="$png_prefix/.built-$version"
  [ -f "$stamp" ] && return
  source_dir=$(fetch_source "$png_root" libpng1.6 "$version")
  cmake -S "$source_dir" -B "$png_root/build" -G Ninja \
    --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PWD/$png_prefix" \
    -DDEMO_WINDOWS_DEPS="$PWD/$zlib_prefix" \
    -DZLIB_INCLUDE_DIR="$PWD/$zlib_prefix/include" \
    -DZLIB_LIBRARY="$PWD/$zlib_prefix/lib/libz.a" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_FRAMEWORK=OFF -Wno-dev >/dev/null
  cmake --build "$png_root/build" -j "$jobs" >/dev/null
  cmake --install "$png_root/build" >/dev/null
  touch "$stamp"
}

# Its SIMD code gives the same bytes as the plain code.
scripts/build-libjpeg-turbo.sh "$jpeg_root" --toolchain "$toolchain" \
  -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
build_zlib
build_libpng
# The preset names the same toolchain, build folder and the three libraries' prefixes.
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
echo "Built $bin_dir/demo.exe and $bin_dir/demo-render.exe"
