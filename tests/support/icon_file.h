// The project's icon as drawn for one size (data/icons/), in the words that the X server's
// _NET_WM_ICON holds: 0xAARRGGBB, rows top to bottom.
#pragma once

#include <string>
#include <vector>

#include "tests/app/png_pixels.h"

// Empty when the file cannot be read.
inline std::vector<unsigned long> icon_of_size(const std::string& data_dir, int side)
{
    const std::string s = std::to_string(side);
    int width = 0;
    int height = 0;
    const std::vector<Pixel> pixels = png_pixels_with_alpha(
        data_dir + "/icons/hicolor/" + s + "x" + s + "/apps/softrender.png", &width, &height);
    return std::vector<unsigned long>(pixels.begin(), pixels.end());
}
