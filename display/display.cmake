# The display on top of platform/: set-up, presentation, window procedure, close.
add_library(display STATIC
  display_state.cpp
  display_open.cpp
  display_surfaces.cpp
  display_present.cpp
  display_wndproc.cpp
  display_close.cpp)
target_link_libraries(display PUBLIC convert platform common)
target_include_directories(display PUBLIC ${PROJECT_SOURCE_DIR})
