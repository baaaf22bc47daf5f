// Surface pixels back to 8 bits a channel for the PNG encoders.
#include "picture/png/frame_png_rows.h"

#include "display/convert/convert.h"

namespace {

void expand_pixel(const std::uint8_t* p, std::uint32_t depth, std::uint8_t rgb[3])
{
    // Both depths lie in memory as blue, green, red, so the order is reversed here; the fourth
    // byte of a 32-bit pixel is not read.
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
    // Repeating the top bits keeps both ends of the range: 31 becomes 248 | 7 = 255, 0 stays 0,
    // and 16 becomes 128 | 4 = 132.
    rgb[0] = static_cast<std::uint8_t>((r5 << 3) | (r5 >> 2));
    rgb[1] = static_cast<std::uint8_t>(is565 ? (g << 2) | (g >> 4) : (g << 3) | (g >> 2));
    rgb[2] = static_cast<std::uint8_t>((b5 << 3) | (b5 >> 2));
}

}  // namespace

std::vector<std::uint8_t> frame_png_rgb_rows(const std::vector<std::uint8_t>& surface, int width,
                                             int height, std::uint32_t depth)
{
    const std::uint32_t bpp = converter_bytes_per_pixel(depth);
    // The cast comes first so that the product is formed in size_t, not int. Pixels are read
    // without gaps between rows, so surface must hold width * height * bpp bytes.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        expand_pixel(&surface[i * bpp], depth, &rgb[i * 3]);
    }
    return rgb;
}
