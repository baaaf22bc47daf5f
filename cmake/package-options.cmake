# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE): the .zip unpacks into a
# folder named after the package, which the installer's own folder needs not.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
