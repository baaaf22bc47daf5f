// PNG output over libpng: the surface pixels expanded back to 8 bits a channel, a
// picture to look at.
#include <png.h>

#include "tools/frame_png.h"
#include "tools/frame_png_rows.h"

namespace {

// libpng reports errors through longjmp; this function holds no C++ objects with
// destructors between setjmp and the calls that may jump.
bool write_png(std::FILE* f, const std::uint8_t* rgb_rows, int width, int height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, rgb_rows + static_cast<std::size_t>(y) * width * 3);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool frame_png_supported() { return true; }

bool frame_png_write(std::FILE* f, const std::vector<std::uint8_t>& surface, int width, int height,
                     std::uint32_t depth)
{
    const std::vector<std::uint8_t> rgb = frame_png_rgb_rows(surface, width, height, depth);
    return write_png(f, rgb.data(), width, height);
}
