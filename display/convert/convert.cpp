// Line converters, scalar reference: one line of 32-bit Pixels into the surface's
// format. Surface words are written low byte first whatever the host's byte order.
#include "display/convert/convert_versions.h"

#include <cstring>

static inline void store_le16(std::uint8_t* at, std::uint32_t word)
{
    at[0] = static_cast<std::uint8_t>(word);
    at[1] = static_cast<std::uint8_t>(word >> 8);
}

static inline void store_le32(std::uint8_t* at, std::uint32_t word)
{
    at[0] = static_cast<std::uint8_t>(word);
    at[1] = static_cast<std::uint8_t>(word >> 8);
    at[2] = static_cast<std::uint8_t>(word >> 16);
    at[3] = static_cast<std::uint8_t>(word >> 24);
}

// Top 5-6-5 bits of red, green, blue; bits 24-31 never reach the word.
static inline std::uint32_t pack565(Pixel p)
{
    return ((p >> 8) & 0xF800u) + ((p >> 3) & 0x001Fu) + ((p >> 5) & 0x07E0u);
}

// Top 5 bits of each channel; bit 15 stays 0.
static inline std::uint32_t pack555(Pixel p)
{
    return ((p >> 9) & 0x7C00u) + ((p >> 3) & 0x001Fu) + ((p >> 6) & 0x03E0u);
}

// Whole 32-byte blocks only (byte_count >> 5), all 32 bits of each word passed on; the
// caller's line is a multiple of 8 pixels.
void convert_copy32_scalar(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t blocks = byte_count >> 5;
    const std::uint8_t* from = reinterpret_cast<const std::uint8_t*>(src);
    for (std::uint32_t k = 0; k < blocks; ++k) {
        std::uint64_t q[4];
        std::memcpy(q, from + 32u * k, sizeof q);
        std::memcpy(dst + 32u * k, q, sizeof q);
    }
}

// Each pixel but the last is one 32-bit store whose fourth byte the next pixel
// overwrites; the last is three bytes, so a call writes exactly 3 * n bytes.
void convert_rgb24_scalar(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    if (n == 0) return;
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        store_le32(dst + 3u * i, src[i]);
    }
    const Pixel last = src[n - 1];
    std::uint8_t* at = dst + 3u * (n - 1);
    at[0] = static_cast<std::uint8_t>(last);
    at[1] = static_cast<std::uint8_t>(last >> 8);
    at[2] = static_cast<std::uint8_t>(last >> 16);
}

void convert_rgb565_scalar(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    for (std::uint32_t i = 0; i < n; ++i) {
        store_le16(dst + 2u * i, pack565(src[i]));
    }
}

void convert_rgb555_scalar(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    for (std::uint32_t i = 0; i < n; ++i) {
        store_le16(dst + 2u * i, pack555(src[i]));
    }
}

// A canvas holds R, G, B, A in memory order, where the Pixel word 0x00RRGGBB lies as
// B, G, R, 0: red and blue change places and alpha is opaque.
void convert_rgba_scalar(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    for (std::uint32_t i = 0; i < n; ++i) {
        const Pixel p = src[i];
        std::uint8_t* at = dst + 4u * i;
        at[0] = static_cast<std::uint8_t>(p >> 16);
        at[1] = static_cast<std::uint8_t>(p >> 8);
        at[2] = static_cast<std::uint8_t>(p);
        at[3] = 0xFF;
    }
}
