// Whole-frame blends with SSE2: four pixels per step, the same bytes as the scalar
// reference, which takes the last count % 4 pixels (and whole runs below 4).
#include "blend/blend_versions.h"

#include <emmintrin.h>

#include <cstdint>

// One half of the channels widened to 16 bits: (d * b + s * a) >> 8. With a + b = 255
// the sum is at most 255 * 255 = 65025, so it fits an unsigned lane, the wrap-around
// add is exact and the logical shift gives the integer part of / 256.
static inline __m128i weigh(__m128i d16, __m128i s16, __m128i a, __m128i b)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d16, b), _mm_mullo_epi16(s16, a)), 8);
}

static inline __m128i crossfade4(__m128i d, __m128i s, __m128i a, __m128i b)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = weigh(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), a, b);
    const __m128i hi = weigh(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), a, b);
    // Every lane is at most 254, so the saturating pack is exact; bits 24-31 become 0.
    return _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF));
}

static inline __m128i load4(const Pixel* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

static inline void store4(Pixel* at, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
}

// Smallest count for the vector body: 4 pixels.
void blend_crossfade_sse2(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight)
{
    const std::uint32_t a = static_cast<std::uint32_t>(weight) & 0xFFu;
    const __m128i va = _mm_set1_epi16(static_cast<short>(a));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(255u - a));
    const std::uint32_t body = count - count % 4;
    std::uint32_t i = 0;
    for (; i < body; i += 4) store4(dst + i, crossfade4(load4(dst + i), load4(src + i), va, vb));
    blend_crossfade_scalar(dst + i, src + i, count - i, weight);
}

// Smallest count for the vector body: 4 pixels. The crossfaded pixels stay in a register
// for the add; each output pixel is stored once.
void blend_crossfade_add_sse2(Pixel* dst, const Pixel* mapped, const Pixel* image,
                              const Pixel* text, std::uint32_t count, std::int32_t weight)
{
    const std::uint32_t a = static_cast<std::uint32_t>(weight) & 0xFFu;
    const __m128i va = _mm_set1_epi16(static_cast<short>(a));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(255u - a));
    const std::uint32_t body = count - count % 4;
    std::uint32_t i = 0;
    for (; i < body; i += 4) {
        const __m128i faded = crossfade4(load4(mapped + i), load4(image + i), va, vb);
        store4(dst + i, _mm_adds_epu8(faded, load4(text + i)));
    }
    blend_crossfade_add_scalar(dst + i, mapped + i, image + i, text + i, count - i, weight);
}

// Pixels before dst's first 16-byte boundary (all of them when it lies past count).
static inline std::uint32_t pixels_to_boundary(const Pixel* dst, std::uint32_t count)
{
    const std::uint32_t head =
        static_cast<std::uint32_t>((16u - reinterpret_cast<std::uintptr_t>(dst) % 16u) % 16u) / 4u;
    return head < count ? head : count;
}

// The head up to dst's 16-byte boundary and the tail after the last 4 pixels go through
// the scalar reference; the fence orders the streaming stores before the return.
// Smallest count for the vector body: 4 pixels past the boundary. dst is 4-byte aligned.
void blend_crossfade_add_stream_sse2(Pixel* dst, const Pixel* mapped, const Pixel* image,
                                     const Pixel* text, std::uint32_t count, std::int32_t weight)
{
    const std::uint32_t a = static_cast<std::uint32_t>(weight) & 0xFFu;
    const __m128i va = _mm_set1_epi16(static_cast<short>(a));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(255u - a));
    std::uint32_t i = pixels_to_boundary(dst, count);
    blend_crossfade_add_scalar(dst, mapped, image, text, i, weight);
    for (; count - i >= 4; i += 4) {
        const __m128i faded = crossfade4(load4(mapped + i), load4(image + i), va, vb);
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_adds_epu8(faded, load4(text + i)));
    }
    blend_crossfade_add_scalar(dst + i, mapped + i, image + i, text + i, count - i, weight);
    _mm_sfence();
}

// Smallest count for the vector body: 4 pixels.
void blend_add_sse2(Pixel* dst, const Pixel* src, std::uint32_t count)
{
    const std::uint32_t body = count - count % 4;
    std::uint32_t i = 0;
    for (; i < body; i += 4) store4(dst + i, _mm_adds_epu8(load4(dst + i), load4(src + i)));
    blend_add_scalar(dst + i, src + i, count - i);
}
