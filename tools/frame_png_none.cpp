// demo-render without a PNG encoder: .png names are refused as the options are read.
#include "tools/frame_png.h"

bool frame_png_supported() { return false; }

bool frame_png_write(std::FILE*, const std::vector<std::uint8_t>&, int, int, std::uint32_t)
{
    return false;
}

const char* frame_png_error() { return ""; }
