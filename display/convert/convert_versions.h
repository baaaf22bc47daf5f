// The line converters' versions per instruction set, behind converter_select and the
// tables of convert_kernels_for: private to display/convert/ (its dispatch and the
// versions' files) and its tests. Every version gives the scalar one's bytes.
#pragma once

#include <cstdint>

#include "common/pixel.h"

// The versions behind the tables' entries. The copy takes a byte_count that is a positive
// multiple of 32; the others a positive multiple of 4. convert_rgba writes the canvas's
// bytes R, G, B and 255 for each pixel (4 bytes, bits 24-31 dropped); no bit count
// selects it.
void convert_copy32_scalar(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_rgb24_scalar(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_rgb565_scalar(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_rgb555_scalar(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_rgba_scalar(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_copy32_sse2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_rgb24_sse2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_rgb565_sse2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_rgb555_sse2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_rgba_sse2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_copy32_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_rgb24_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_rgb565_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_rgb555_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
void convert_rgba_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count);
