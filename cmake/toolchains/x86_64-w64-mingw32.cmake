# Cross-building the Windows programs (64-bit x86) with Debian's mingw-w64.
# DEMO_WINDOWS_DEPS lists the prefixes where the target's own libraries (libjpeg-turbo,
# zlib, libpng) were installed; pkg-config then looks there and nowhere on the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DEMO_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix flavour: its C++ runtime has the complete thread library, linked statically.
set(CMAKE_C_COMPILER ${DEMO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DEMO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DEMO_MINGW_TRIPLE}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

set(CMAKE_FIND_ROOT_PATH /usr/${DEMO_MINGW_TRIPLE})
if(DEMO_WINDOWS_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${DEMO_WINDOWS_DEPS})
  set(pkg_config_dirs)
  foreach(prefix IN LISTS DEMO_WINDOWS_DEPS)
    list(APPEND pkg_config_dirs "${prefix}/lib/pkgconfig")
  endforeach()
  list(JOIN pkg_config_dirs ":" pkg_config_dirs)
  set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_dirs}")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DEMO_WINDOWS_DEPS)

# GCC keeps the stack of 64-bit Windows 16-byte aligned only, yet spills 32-byte AVX
# values with aligned moves; the assembler turns every aligned vector move into an
# unaligned one, which costs nothing on aligned data.
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")

# No DLL but the system's: the C++ and GCC run-times go into each program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
