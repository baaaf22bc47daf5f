# The demo program itself and its frame loop, on top of the display layer.
if(TARGET display)
  add_library(frame_loop STATIC frame_loop.cpp)
  target_include_directories(frame_loop PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(frame_loop PUBLIC frame display platform)

  add_executable(demo main.cpp fatal_error.cpp)
  target_link_libraries(demo PRIVATE frame_loop)
endif()
