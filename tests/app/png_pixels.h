// A PNG picture read back into Pixel words, to compare a written picture with a frame.
#pragma once

#include <png.h>

#include <string>
#include <vector>

#include "common/pixel.h"

// The picture's pixels as 0x00RRGGBB, rows top to bottom; empty when it cannot be read.
inline std::vector<Pixel> png_pixels(const std::string& path, int* width, int* height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<Pixel> pixels(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    for (Pixel& p : pixels) p &= 0x00FFFFFFu;  // the reader's opaque alpha
    return pixels;
}
