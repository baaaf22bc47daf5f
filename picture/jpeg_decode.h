// JPEG bytes to 32-bit Pixels over libjpeg-turbo, with its accurate settings so that a
// file decodes to the same pixels on every machine.
#pragma once

#include <cstdint>

#include "common/pixel.h"

// Largest picture accepted, checked against the header before any pixel memory is taken:
// each side at most 16384 pixels and at most 64 Mi pixels in all (256 MiB of Pixels).
constexpr std::int32_t JPEG_SIDE_MAX = 16384;
constexpr std::int64_t JPEG_PIXELS_MAX = std::int64_t{64} * 1024 * 1024;

// 1 on success with *pixels_out a malloc'd block of *width_out * *height_out Pixels
// (0x00RRGGBB, top line first, no gap between lines); 0 on failure, outputs untouched.
// Any warning of the library (truncated or corrupt data) counts as a failure.
// Grayscale, YCbCr and RGB files decode; other colour spaces (CMYK, YCCK) are refused.
int jpeg_decode(const std::uint8_t* bytes, std::int32_t size, Pixel** pixels_out,
                std::int32_t* width_out, std::int32_t* height_out);
