// The pixel layouts that the layer's surfaces and the screen hold, and what each is made
// of. Portable: the scaler and the SDL screen both speak them.
#pragma once

#include <cstdint>

// Pixel layouts that surfaces hold. Byte order is little-endian: xrgb8888 is the Pixel
// word itself (B, G, R, X in memory), bgr24 three bytes B, G, R.
enum class ScreenLayout { none, xrgb8888, bgr24, rgb565, rgb555 };

struct LayoutInfo {
    std::uint32_t bytes_per_pixel;  // 0 for none
    std::uint32_t bit_count;        // as DirectDraw counts it: 32, 24, 16, 15
    std::uint32_t red_mask, green_mask, blue_mask;
};
LayoutInfo screen_layout_info(ScreenLayout layout);
