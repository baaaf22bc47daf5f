# The surface-only Vulkan loader that SDL's Wayland driver takes in place of the system's,
# so that the window needs no EGL (gl_free_window.h says why). A module that SDL opens
# with dlopen: in a private folder of the program's, as seen from the programs' folder
# the same in the build tree and in an install, so that a relocated install finds it too.
set(DEMO_PRIVATE_LIB_DIR ${CMAKE_INSTALL_LIBDIR}/${PROJECT_NAME})
file(RELATIVE_PATH loader_dir_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/${PROJECT_NAME})
get_filename_component(loader_build_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${loader_dir_from_bin}
                       ABSOLUTE)

add_library(surface_only_vulkan_loader MODULE wayland/surface_only_vulkan_loader.cpp)
set_target_properties(surface_only_vulkan_loader PROPERTIES
  OUTPUT_NAME surface-only-vulkan-loader
  LIBRARY_OUTPUT_DIRECTORY ${loader_build_dir}
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
# It calls the C library alone; the C++ library that the compiler's driver names is left out.
target_link_options(surface_only_vulkan_loader PRIVATE LINKER:--as-needed)
install(TARGETS surface_only_vulkan_loader LIBRARY DESTINATION ${DEMO_PRIVATE_LIB_DIR})
# A stripped install drops the compiler's .comment section too, as it does the programs'.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${DEMO_PRIVATE_LIB_DIR}/$<TARGET_FILE_NAME:surface_only_vulkan_loader>\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# The Wayland windows' code looks for it there; built with the layer, so that a build of
# the programs alone brings it too.
set(loader_file ${CMAKE_SHARED_MODULE_PREFIX}surface-only-vulkan-loader${CMAKE_SHARED_MODULE_SUFFIX})
set_property(SOURCE wayland/gl_free_window.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             DEMO_VULKAN_LOADER_FROM_BIN="${loader_dir_from_bin}/${loader_file}")
add_dependencies(platform surface_only_vulkan_loader)
