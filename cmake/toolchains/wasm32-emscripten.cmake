# Building for the browser (and for node) with Debian's emscripten: wasm32, the C library
# is emscripten's musl. DEMO_WEB_DEPS names the prefix where the target's own
# libjpeg-turbo was installed; pkg-config then looks there and nowhere on the build
# machine. scripts/build-web.sh builds that library and both modules.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Emscripten calls every target x86, which it is not: the SSE2 code is compiled to wasm
# SIMD128 through emscripten's own headers, never chosen from this name.
set(CMAKE_SYSTEM_PROCESSOR wasm32)

# emcc finds its own JavaScript modules (acorn) through NODE_PATH; without it every
# optimised link fails. The configure checks see it from here, the build's links through
# their launcher.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Programs built for the configure checks run under node. Node 18 and later fetch the
# .wasm by its path unless fetch is off, and emcmake's own node flag is one that node 20
# refuses, so every run check would fail (libjpeg-turbo's SIZEOF_SIZE_T among them).
find_program(DEMO_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DEMO_NODE} --no-experimental-fetch CACHE STRING "" FORCE)

if(DEMO_WEB_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${DEMO_WEB_DEPS})
  set(ENV{PKG_CONFIG_LIBDIR} "${DEMO_WEB_DEPS}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DEMO_WEB_DEPS)

# Only the frame core, demo-render and the web entry: no SDL2, X11 or benchmarks.
set(DEMO_CORE_ONLY ON CACHE BOOL "" FORCE)
