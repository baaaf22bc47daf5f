// The program's icon, a PNG stream that the build makes from the project's icon at
// 64x64 (data/icons/), so that the window shows it wherever the program was started from.
#pragma once

#include <cstddef>

extern const unsigned char program_icon_png[];
extern const std::size_t program_icon_png_size;
