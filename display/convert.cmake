# The line converters: a portable library, scalar reference plus SSE2 and AVX2 versions.
set(CONVERT_SOURCES convert.cpp convert_select.cpp convert_sse2.cpp convert_avx2.cpp)
demo_mark_avx2_sources(${CONVERT_SOURCES})
add_library(convert STATIC ${CONVERT_SOURCES})
target_link_libraries(convert PUBLIC common)
target_include_directories(convert PUBLIC ${PROJECT_SOURCE_DIR})
