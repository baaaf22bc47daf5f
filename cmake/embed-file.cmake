# embed_file(INPUT OUTPUT SYMBOL): writes OUTPUT, a C++ source defining SYMBOL, the bytes
# of INPUT, and SYMBOL_size, their count. Done at configure time; a change of INPUT
# configures again.
function(embed_file input output symbol)
  file(READ ${input} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  file(CONFIGURE OUTPUT ${output} CONTENT
"// Made by the build (cmake/embed-file.cmake); not to be edited.
#include <cstddef>

extern const unsigned char ${symbol}[] = {
    ${bytes}
};
extern const std::size_t ${symbol}_size = ${size};
" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
endfunction()
