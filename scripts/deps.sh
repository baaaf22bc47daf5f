#!/usr/bin/env bash
# Installs the Debian packages the demo needs, when any of them is missing:
#   scripts/deps.sh run    what building and running the demo need
#   scripts/deps.sh windows what cross-building the Windows programs and running them
#                          under Wine need (scripts/build-windows.sh)
#   scripts/deps.sh package what building the .deb needs (scripts/package.sh)
#   scripts/deps.sh installer what making the Windows installer needs (NSIS's makensis)
#   scripts/deps.sh web    what building the web page needs (scripts/build-web.sh)
#   scripts/deps.sh web-test  that, the browser its tests drive and ImageMagick, which
#                          makes their pictures
#   scripts/deps.sh        all of that and what the tests, the benchmarks and the cross
#                          build need
# As root it installs them; otherwise through sudo. Without either it names the missing
# packages and the command that installs them, and exits 1.
set -euo pipefail

mode=${1:-all}

# libwayland-dev: the Wayland presenter's own buffers and frame callbacks on SDL's surface;
# wayland-protocols: the descriptions of the fractional scale and the viewport, from which
# libwayland-dev's wayland-scanner makes their client code at build time.
# libdecor's plugin draws the window's title bar and close button on Wayland.
build_and_run=(g++ cmake ninja-build pkg-config libsdl2-dev libjpeg62-turbo-dev libpng-dev libx11-dev
  libwayland-dev wayland-protocols libdecor-0-plugin-1-cairo)
# scripts/run.sh shows the demo on a virtual X server when there is no display.
headless_run=(xvfb x11-utils imagemagick xdotool)
# xfonts-base: the fonts of SDL's X11 message box, which the failure-box tests show.
tests_and_tools=(
  libpixman-1-dev libgtest-dev libgmock-dev libbenchmark-dev
  libxtst-dev xauth x11-apps weston
  xfonts-base
  g++-aarch64-linux-gnu qemu-user
  libjpeg62-turbo-dev:arm64 libpng-dev:arm64 libgtest-dev:arm64
  clang libclang-rt-14-dev clang-format
  appstream desktop-file-utils dpkg-dev  # the metainfo's and entries' checks, the .deb's Depends
  lintian shellcheck  # the .deb's and the scripts' checks
  openbox  # a window manager, for the tests of the window's place
)
# dpkg-dev for apt-get source of libjpeg-turbo; nasm for its SIMD code.
windows=(
  cmake ninja-build pkg-config dpkg-dev nasm
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64
)

# dpkg-dev for apt-get source of libjpeg-turbo; emscripten brings its clang, lld and
# binaryen. npm only where no npm is on the PATH (node's own packages may bring one).
web=(cmake ninja-build pkg-config dpkg-dev emscripten nodejs)
web_test=(chromium imagemagick)
if ! command -v npm >/dev/null 2>&1; then web_test+=(npm); fi

case "$mode" in
  run)
    packages=("${build_and_run[@]}")
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      packages+=("${headless_run[@]}")
    fi
    ;;
  windows) packages=("${windows[@]}") ;;
  package) packages=("${build_and_run[@]}" dpkg-dev) ;;
  installer) packages=(nsis) ;;
  web) packages=("${web[@]}") ;;
  web-test) packages=("${web[@]}" "${web_test[@]}") ;;
  all)
    packages=("${build_and_run[@]}" "${headless_run[@]}" "${tests_and_tools[@]}" "${windows[@]}"
      nsis "${web[@]}" "${web_test[@]}")
    ;;
  *) echo "usage: scripts/deps.sh [run|windows|package|installer|web|web-test|all]" >&2; exit 2 ;;
esac

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  {
    echo "This system has no apt, so the packages cannot be installed for you. The demo needs a"
    echo "C++20 compiler, CMake 3.20 or later, Ninja, pkg-config and the development files of SDL2,"
    echo "libjpeg-turbo, libpng, Xlib and libwayland-client. The tests also need GoogleTest, Google"
    echo "Benchmark, pixman, XTest, Xvfb, xdotool, ImageMagick and weston."
  } >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# The cross build's libraries are Debian's own arm64 packages (multiarch).
add_arm64=false
if printf '%s\n' "${missing[@]}" | grep -q ':arm64$' &&
   ! dpkg --print-foreign-architectures | grep -qx arm64; then
  add_arm64=true
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    steps=""
    $add_arm64 && steps="dpkg --add-architecture arm64 && "
    steps+="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root with:" >&2
    echo "  su -c '$steps'" >&2
    exit 1
  fi
  sudo="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if $add_arm64; then
  $sudo dpkg --add-architecture arm64
fi
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
