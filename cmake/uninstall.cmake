# Removes what the last install from this build tree put in place, as its
# install_manifest.txt lists it, and the project's own folders (the pictures', the
# documentation's) once they are empty; leaves alone every folder that others may share
# (bin, share/man, share/icons, ...).
#   cmake -DMANIFEST=FILE -DOWN_DIRS=RELATIVE-FOLDERS -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist; it is written by "
                      "cmake --install of this build tree.")
endif()
file(STRINGS "${MANIFEST}" installed)
set(own_dirs "")
foreach(file IN LISTS installed)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
  get_filename_component(dir "${file}" DIRECTORY)
  foreach(own IN LISTS OWN_DIRS)
    if(dir MATCHES "/${own}$")
      list(APPEND own_dirs "${dir}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES own_dirs)
foreach(dir IN LISTS own_dirs)
  file(GLOB left "${dir}/*" "${dir}/.*")
  if(IS_DIRECTORY "${dir}" AND NOT left)
    message(STATUS "Removing ${dir}")
    file(REMOVE_RECURSE "${dir}")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
