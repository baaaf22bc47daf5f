# The packages that scripts/package.sh makes with CPack: on Linux a .deb of the programs,
# their pictures, pages, menu entries, icon and metainfo; on Windows a .zip of the folder
# that demo.exe runs from (the programs, data/, the licence and README.txt) and an
# installer of the same folder (NSIS, Debian's makensis): into Program Files, with a
# Start menu entry and an uninstaller that removes all of it.
set(CPACK_PACKAGE_NAME softrender)
set(CPACK_PACKAGE_VENDOR "The softrender demo's authors")
set(CPACK_PACKAGE_CONTACT "The softrender demo's authors <authors@softrender.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time animation drawn in software")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The values reach cpack as they are written here (the registry path's backslash).
set(CPACK_VERBATIM_VARIABLES ON)

if(WIN32)
  set(CPACK_GENERATOR "ZIP;NSIS")
  set(CPACK_PACKAGE_FILE_NAME softrender-${PROJECT_VERSION}-windows-x86_64)
  # The .zip unpacks into a folder of that name; the installer's files go straight into
  # its folder (cmake/package-options.cmake).
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package-options.cmake)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY softrender)
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY softrender)
  set(CPACK_NSIS_PACKAGE_NAME "softrender ${PROJECT_VERSION}")
  set(CPACK_NSIS_DISPLAY_NAME "softrender demo")
  # 64-bit programs: C:\Program Files, not its (x86) twin.
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  # The installer a 64-bit program itself (NSIS's amd64-unicode stub), so that it runs
  # wherever the programs do, with no 32-bit layer (Wine's wow64 in particular).
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/data/softrender.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/data/softrender.ico)
  set(CPACK_NSIS_INSTALLED_ICON_NAME demo.exe)
  # The Start menu's entry: demo.exe, which sits at the top of the folder, not in bin\.
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
  set(CPACK_PACKAGE_EXECUTABLES demo "softrender demo")
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  # The uninstaller takes away the vendor's registry key too, once it holds nothing but
  # ours (which CPack's own uninstaller deletes only after these lines).
  set(vendor_key "Software\\${CPACK_PACKAGE_VENDOR}")
  set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
      "DeleteRegKey SHCTX \"${vendor_key}\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\"
  DeleteRegKey /ifempty SHCTX \"${vendor_key}\"")
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # A demo of graphics, with its programs in /usr/bin (Debian's games section wants them
  # in /usr/games).
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Every frame is drawn on the processor, in a 320x240 buffer: a texture mapped
through a grid that scrolls, bends and ripples, a crossfaded background and a
title on top, shown fullscreen or in a window with sharp pixels. demo-render
draws any frame into a PNG file without a display.")
  # The libraries' packages from the programs' own links, and on Wayland the plugin
  # that draws the window's title bar.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libdecor-0-plugin-1-cairo")

  # A stripped install (cmake --install --strip, and the package's) also drops the
  # compilers' .comment sections, which say only which compiler built the programs, as
  # Debian's own packages do.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(program demo demo-render)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
          COMMAND_ERROR_IS_FATAL ANY)
      endforeach()
    endif()")
endif()

include(CPack)
