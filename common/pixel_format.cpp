// What each pixel layout is made of, and a surface's layout from its description.
#include "common/pixel_format.h"

// Maps a layout to its sizes and masks through one switch, and a surface's bit count and masks
// back to a layout, taking the 5-5-5 masks from that same table.
PixelFormat pixel_format_of(PixelLayout layout)
{
    switch (layout) {
    case PixelLayout::xrgb8888: return PixelFormat{4, 32, 0xFF0000u, 0x00FF00u, 0x0000FFu};
    case PixelLayout::bgr24: return PixelFormat{3, 24, 0xFF0000u, 0x00FF00u, 0x0000FFu};
    case PixelLayout::rgb565: return PixelFormat{2, 16, 0xF800u, 0x07E0u, 0x001Fu};
    // Two bytes though the count is 15, so the byte size can't be had as bit_count / 8, which
    // gives 1.
    case PixelLayout::rgb555: return PixelFormat{2, 15, 0x7C00u, 0x03E0u, 0x001Fu};
    case PixelLayout::none: break;
    }
    return PixelFormat{0, 0, 0, 0, 0};
}

PixelLayout pixel_layout_for_depth(std::uint32_t bit_count)
{
    switch (bit_count) {
    case 32: return PixelLayout::xrgb8888;
    case 24: return PixelLayout::bgr24;
    case 16: return PixelLayout::rgb565;
    case 15: return PixelLayout::rgb555;
    default: return PixelLayout::none;
    }
}

PixelLayout pixel_layout_for(std::uint32_t bit_count, std::uint32_t red_mask,
                             std::uint32_t green_mask, std::uint32_t blue_mask)
{
    const PixelFormat five = pixel_format_of(PixelLayout::rgb555);
    // All three masks must match: 16 bits with 0x7C00, 0x03E0, 0x001F is rgb555, while red 0xF800
    // falls through to rgb565.
    if (bit_count == 16 && red_mask == five.red_mask && green_mask == five.green_mask &&
        blue_mask == five.blue_mask) {
        return PixelLayout::rgb555;
    }
    return pixel_layout_for_depth(bit_count);
}
