# Client code for the Wayland protocols that the presenter speaks beyond the core one,
# made at build time by wayland-scanner from the protocol descriptions that Debian's
# wayland-protocols installs; nothing generated is kept in the tree.
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
if(NOT WAYLAND_SCANNER OR NOT WAYLAND_PROTOCOLS_DIR)
  message(FATAL_ERROR "wayland-scanner and wayland-protocols are needed (scripts/deps.sh run "
                      "installs them)")
endif()

# wayland_protocol_sources(TARGET XML...): each XML (relative to wayland-protocols' folder)
# gives TARGET its client header "NAME-client-protocol.h" and its interface tables.
function(wayland_protocol_sources target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols)
  file(MAKE_DIRECTORY ${out})
  foreach(xml IN LISTS ARGN)
    get_filename_component(name ${xml} NAME_WE)
    set(description ${WAYLAND_PROTOCOLS_DIR}/${xml})
    set(header ${out}/${name}-client-protocol.h)
    set(code ${out}/${name}-protocol.c)
    add_custom_command(OUTPUT ${header} ${code}
      COMMAND ${WAYLAND_SCANNER} client-header ${description} ${header}
      COMMAND ${WAYLAND_SCANNER} private-code ${description} ${code}
      DEPENDS ${description} VERBATIM)
    target_sources(${target} PRIVATE ${header} ${code})
  endforeach()
  target_include_directories(${target} SYSTEM PRIVATE ${out})
endfunction()
