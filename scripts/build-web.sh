#!/usr/bin/env bash
# Builds the demo for the browser: build-web/site/ is one static folder (index.html, the
# page's script, two WebAssembly modules with their loaders, and data/ with the
# pictures) that works copied as it is to any web server. The module with the SSE2
# kernels as wasm SIMD128 is the one browsers with SIMD128 get; the scalar module is for
# the rest. Both builds also make demo-render for node (build-web/*/bin/demo-render.js).
# libjpeg-turbo is built for wasm32 from Debian's own source package, the same version
# as the Linux build's library, once into the build tree. DEMO_WEB_BUILD names another
# tree than build-web (the test command builds its own, build-test-web).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh web

build=${DEMO_WEB_BUILD:-build-web}
jpeg_root="$build/libjpeg-turbo"
jpeg_prefix="$jpeg_root/prefix"
toolchain="$PWD/cmake/toolchains/wasm32-emscripten.cmake"
jobs=${JOBS:-$(nproc)}
site="$build/site"

build_libjpeg() {
  local version stamp
  version=$(scripts/jpeg-source.sh version)
  stamp="$jpeg_prefix/.built-$version"
  [ -f "$stamp" ] && return
  rm -rf "$jpeg_root"
  local source_dir
  source_dir=$(scripts/jpeg-source.sh fetch "$jpeg_root/src")
  # The library alone, static, in plain C: emscripten has no SIMD code for it, and
  # without TurboJPEG's API nothing of it is needed.
  cmake -S "$source_dir" -B "$jpeg_root/build" -G Ninja \
    --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PWD/$jpeg_prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -Wno-dev >/dev/null
  cmake --build "$jpeg_root/build" -j "$jobs" >/dev/null
  cmake --install "$jpeg_root/build" >/dev/null
  touch "$stamp"
}

# index.html with the page's own scripts in it, in their place: a load then waits for no
# request of them, and a repeat load, which has the server confirm every file it takes
# from the browser's cache, asks for the page, the module, its loader and the pictures
# alone, fewer than the browser's 6 connections to the server.
inline_scripts() {
  local line name
  while IFS= read -r line; do
    if [[ $line =~ ^\<script\ src=\"([a-z_]+\.js)\"\>\</script\>$ ]]; then
      name=web/${BASH_REMATCH[1]}
      if grep -qiE '</script|<!--' "$name"; then
        echo "$name holds </script or <!--, which index.html would not take as script" >&2
        exit 1
      fi
      printf '<script>\n'
      cat "$name"
      printf '</script>\n'
    else
      printf '%s\n' "$line"
    fi
  done <web/index.html
}

# What the page loads, nothing else: a stale file from an earlier build would be served.
assemble_site() {
  rm -rf "$site"
  mkdir -p "$site/data"
  inline_scripts >"$site/index.html"
  # A script that stayed a file of its own would not be in the site.
  if grep -qE '<script[^>]* src=' "$site/index.html"; then
    echo "web/index.html names a script that was not put inline: $(grep -oE '<script[^>]* src=[^>]*>' "$site/index.html")" >&2
    exit 1
  fi
  cp "$build"/simd/bin/demo-simd.{js,wasm} "$build"/scalar/bin/demo-scalar.{js,wasm} "$site/"
  cp data/texture.jpg data/image.jpg data/text.jpg "$site/data/"
  chmod -R a+rX "$site"
}

build_libjpeg
# The presets' own trees are build-web/simd and build-web/scalar; -B puts them in $build.
for module in simd scalar; do
  preset=web
  [ "$module" = scalar ] && preset=web-scalar
  cmake --preset "$preset" -B "$build/$module" -DDEMO_WEB_DEPS="$PWD/$jpeg_prefix" >/dev/null
  cmake --build "$build/$module" -j "$jobs" --target demo-web demo-render
done
assemble_site
echo "Built $site/: serve it with scripts/run.sh --web, or copy it to any web server"
