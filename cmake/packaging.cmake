# The packages that scripts/package.sh makes with CPack: on Linux a .deb of the programs,
# their pictures, pages, menu entries, icon and metainfo; on Windows a .zip of the folder
# that demo.exe runs from (the programs, data/ and the licence).
set(CPACK_PACKAGE_NAME softrender)
set(CPACK_PACKAGE_VENDOR "The softrender demo's authors")
set(CPACK_PACKAGE_CONTACT "The softrender demo's authors <authors@softrender.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time animation drawn in software")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME softrender-${PROJECT_VERSION}-windows-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Every frame is drawn on the processor, in a 320x240 buffer: a texture mapped
through a grid that scrolls, bends and ripples, a crossfaded background and a
title on top, shown fullscreen or in a window with sharp pixels. demo-render
draws any frame into a PNG file without a display.")
  # The libraries' packages from the programs' own links, and on Wayland the plugin
  # that draws the window's title bar.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libdecor-0-plugin-1-cairo")
endif()

include(CPack)
