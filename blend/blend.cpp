// Whole-frame blends: the scalar reference versions.
#include "blend/blend_versions.h"

// Red and blue share one multiplication: each weighted sum is at most 255 * 255 = 65025
// because a + b = 255, so blue stays below bit 16 and never carries into red.
static inline Pixel crossfade_pixel(Pixel d, Pixel s, std::uint32_t a, std::uint32_t b)
{
    const std::uint32_t red_blue =
        (((d & 0x00FF00FFu) * b + (s & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu;
    const std::uint32_t green =
        (((d & 0x0000FF00u) * b + (s & 0x0000FF00u) * a) >> 8) & 0x0000FF00u;
    return red_blue + green;
}

static inline std::uint32_t add_byte(Pixel d, Pixel s, unsigned shift)
{
    const std::uint32_t sum = ((d >> shift) & 0xFFu) + ((s >> shift) & 0xFFu);
    return (sum > 0xFFu ? 0xFFu : sum) << shift;
}

// Four independent bytes, each min(255, d + s), no carry between them; bits 24-31
// count as a colour byte.
static inline Pixel add_pixel(Pixel d, Pixel s)
{
    return add_byte(d, s, 0) | add_byte(d, s, 8) | add_byte(d, s, 16) | add_byte(d, s, 24);
}

void blend_crossfade_scalar(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight)
{
    // Only the low byte of the weight counts: 256 acts as 0, 510 as 254.
    const std::uint32_t a = static_cast<std::uint32_t>(weight) & 0xFFu;
    const std::uint32_t b = 255u - a;
    for (std::uint32_t i = 0; i < count; ++i) {
        dst[i] = crossfade_pixel(dst[i], src[i], a, b);
    }
}

void blend_add_scalar(Pixel* dst, const Pixel* src, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        dst[i] = add_pixel(dst[i], src[i]);
    }
}

void blend_crossfade_add_scalar(Pixel* dst, const Pixel* mapped, const Pixel* image,
                                const Pixel* text, std::uint32_t count, std::int32_t weight)
{
    const std::uint32_t a = static_cast<std::uint32_t>(weight) & 0xFFu;
    const std::uint32_t b = 255u - a;
    for (std::uint32_t i = 0; i < count; ++i) {
        dst[i] = add_pixel(crossfade_pixel(mapped[i], image[i], a, b), text[i]);
    }
}
