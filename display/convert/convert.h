// Line converters: one line of 32-bit Pixels into one line of the surface's format
// (32-bit copy, 24-bit B G R bytes, 16-bit 5-6-5, 15-bit 5-5-5; low bits dropped), and
// into the R, G, B, A bytes of a browser's canvas.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/pixel.h"
#include "common/pixel_format.h"
#include "common/simd.h"

// (destination line, source line, source length in bytes: 4 per Pixel)
using LineConverter = void (*)(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);

// Lines of a surface to draw into, in its own format: the first line, the distance in
// bytes from one line to the next (wider than a line, or even negative, as a lock gives
// it), and the surface's bit count (32, 24, 16 or 15), which says its layout.
struct SurfaceLines {
    std::uint8_t* first;
    std::ptrdiff_t pitch;
    std::uint32_t bit_count;
};

// The converters of one instruction set: one per layout, and the canvas's (their
// versions are display/convert/convert_versions.h's).
struct ConvertKernels {
    LineConverter copy32;  // xrgb8888
    LineConverter rgb24;   // bgr24
    LineConverter rgb565;
    LineConverter rgb555;
    LineConverter rgba;  // a browser canvas's R, G, B, A bytes; no layout selects it
};

// The converters for level, or for the best level below it that this build runs here.
const ConvertKernels& convert_kernels_for(SimdLevel level);

// The converter of kernels that writes layout, or null for none.
LineConverter convert_kernel(const ConvertKernels& kernels, PixelLayout layout);

// The converter, at the process's one level, for a surface as DirectDraw describes it
// (pixel_layout_for: a 16-bit surface with 5-5-5 masks gets the 5-5-5 converter), or null.
LineConverter converter_select(std::uint32_t bit_count, std::uint32_t red_mask,
                               std::uint32_t green_mask, std::uint32_t blue_mask);

// The canvas's converter at the process's one level.
LineConverter converter_rgba();

// Bytes that one converted pixel takes at a bit count: 4, 3, 2, 2, or 0 for none.
std::uint32_t converter_bytes_per_pixel(std::uint32_t bit_count);
