// PNG output of demo-render over libpng: the surface pixels expanded back to 8 bits a
// channel, a picture to look at.
#include <png.h>

#include "display/convert.h"
#include "tools/frame_png.h"

namespace {

// A surface pixel back to 8 bits a channel: the kept top bits are repeated into the
// dropped low bits, so white stays 255 and the banding of 16 bits shows.
void expand_pixel(const std::uint8_t* p, std::uint32_t depth, std::uint8_t rgb[3])
{
    if (depth == 32 || depth == 24) {
        rgb[0] = p[2];
        rgb[1] = p[1];
        rgb[2] = p[0];
        return;
    }
    const std::uint32_t w =
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
    const bool is565 = depth == 16;
    const std::uint32_t r5 = (w >> (is565 ? 11 : 10)) & 31;
    const std::uint32_t g = is565 ? (w >> 5) & 63 : (w >> 5) & 31;
    const std::uint32_t b5 = w & 31;
    rgb[0] = static_cast<std::uint8_t>((r5 << 3) | (r5 >> 2));
    rgb[1] = static_cast<std::uint8_t>(is565 ? (g << 2) | (g >> 4) : (g << 3) | (g >> 2));
    rgb[2] = static_cast<std::uint8_t>((b5 << 3) | (b5 >> 2));
}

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

std::vector<std::uint8_t> expand_rows(const std::vector<std::uint8_t>& surface, int width,
                                      int height, std::uint32_t depth)
{
    const std::uint32_t bpp = converter_bytes_per_pixel(depth);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        expand_pixel(&surface[i * bpp], depth, &rgb[i * 3]);
    }
    return rgb;
}

}  // namespace

bool frame_png_write(std::FILE* f, const std::vector<std::uint8_t>& surface, int width, int height,
                     std::uint32_t depth)
{
    const std::vector<std::uint8_t> rgb = expand_rows(surface, width, height, depth);
    return write_png(f, rgb.data(), width, height);
}
