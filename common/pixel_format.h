// The pixel layouts that surfaces hold and what each is made of (bytes, bit count and
// masks together): the one description from which the line converter, the presenters'
// layouts and the PNG rows are chosen.
#pragma once

#include <cstdint>

// Byte order is little-endian: xrgb8888 is the Pixel word itself (B, G, R, X in memory),
// bgr24 three bytes B, G, R.
enum class PixelLayout { none, xrgb8888, bgr24, rgb565, rgb555 };

struct PixelFormat {
    std::uint32_t bytes_per_pixel;  // 0 for none
    std::uint32_t bit_count;        // as DirectDraw counts it: 32, 24, 16, 15
    std::uint32_t red_mask, green_mask, blue_mask;
};

PixelFormat pixel_format_of(PixelLayout layout);

// The layout of a surface as DirectDraw describes it: the bit count decides, except that a
// 16-bit surface whose masks say 5-5-5 is 5-5-5 (drivers count those bits as 16 or as
// 15). none for a bit count that no converter writes.
PixelLayout pixel_layout_for(std::uint32_t bit_count, std::uint32_t red_mask,
                             std::uint32_t green_mask, std::uint32_t blue_mask);

// The layout for a depth as the programs name it (32, 24, 16 or 15), or none.
PixelLayout pixel_layout_for_depth(std::uint32_t bit_count);
