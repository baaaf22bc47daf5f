# The demo program itself, once the display layer exists.
if(TARGET display)
  add_executable(demo main.cpp fatal_error.cpp)
  target_link_libraries(demo PRIVATE frame display platform)
endif()
