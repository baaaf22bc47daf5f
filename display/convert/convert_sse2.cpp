// Line converters with SSE2: the same bytes as the scalar reference, which converts
// the pixels left over after the vector body.
#include "display/convert/convert_versions.h"

#include <emmintrin.h>

static inline __m128i load4(const Pixel* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

static inline __m128i mask32(std::uint32_t m) { return _mm_set1_epi32(static_cast<int>(m)); }

static inline void store16(std::uint8_t* at, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
}

// 64 bytes, one cache line when aligned: the four loads, then the four stores.
static inline void copy64(std::uint8_t* d, const Pixel* s)
{
    const __m128i q0 = load4(s), q1 = load4(s + 4), q2 = load4(s + 8), q3 = load4(s + 12);
    store16(d, q0);
    store16(d + 16, q1);
    store16(d + 32, q2);
    store16(d + 48, q3);
}

// 32-byte blocks, byte_count >> 5 of them as in the reference. The copy is bound by one
// 16-byte store a cycle; eight blocks a step (a 1280-byte line in 5 steps) keep the
// loop's overhead and its exit out of the way. The last blocks % 8 go one at a time.
// Smallest count for the unrolled body: 8 blocks (256 bytes).
void convert_copy32_sse2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t blocks = byte_count >> 5;
    std::uint32_t k = 0;
    for (; blocks - k >= 8; k += 8) {
        copy64(dst + 32u * k, src + 8u * k);
        copy64(dst + 32u * k + 64u, src + 8u * k + 16u);
        copy64(dst + 32u * k + 128u, src + 8u * k + 32u);
        copy64(dst + 32u * k + 192u, src + 8u * k + 48u);
    }
    for (; k < blocks; ++k) {
        const __m128i q0 = load4(src + 8u * k);
        const __m128i q1 = load4(src + 8u * k + 4u);
        store16(dst + 32u * k, q0);
        store16(dst + 32u * k + 16u, q1);
    }
}

// Four pixels into 12 bytes at the bottom of the register (the top 4 are 0): each
// 64-bit half becomes p_even | rgb(p_odd) << 24, then the upper half's 6 bytes move
// down next to the lower half's.
static inline __m128i pack_rgb24x4(__m128i p)
{
    const __m128i even = _mm_and_si128(p, _mm_set1_epi64x(0x0000000000FFFFFFll));
    const __m128i odd = _mm_srli_epi64(_mm_and_si128(p, _mm_set1_epi64x(0x00FFFFFF00000000ll)), 8);
    const __m128i six = _mm_or_si128(even, odd);
    return _mm_or_si128(_mm_move_epi64(six), _mm_slli_si128(_mm_srli_si128(six, 8), 6));
}

// Each step stores 16 bytes of which the next step overwrites the last 4, so the body
// runs only while 16 bytes still fit inside the line's 3 * n. Smallest count: 6 pixels.
void convert_rgb24_sse2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    std::uint32_t i = 0;
    for (; n - i >= 6; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3u * i), pack_rgb24x4(load4(src + i)));
    }
    convert_rgb24_scalar(dst + 3u * i, src + i, 4u * (n - i));
}

// The packings with one multiply-add and one shift per vector. Red and blue keep their
// top 5 bits in place (mask 0x00F800F8: blue B5 << 3 in the low 16-bit half, red R5 << 3
// in the high one); the multiply-add moves both to the word's place shifted up by
// `up`, and green is masked where it already sits at that shift. The fields do not
// overlap and the sum stays below 2^21.
//   5-6-5, up 5: blue * 4 -> bits 5-9, green bits 10-15 as they are, red * 8192 -> 16-20.
//   5-5-5, up 6: blue * 8 -> bits 6-10, green bits 11-15 as they are, red * 8192 -> 16-20.
template <int Up>
static inline __m128i pack16x4(__m128i p, __m128i factors, __m128i green_mask)
{
    const __m128i red_blue = _mm_madd_epi16(_mm_and_si128(p, mask32(0x00F800F8u)), factors);
    return _mm_srli_epi32(_mm_or_si128(red_blue, _mm_and_si128(p, green_mask)), Up);
}

// SSE2 packs 32-bit lanes to 16 bits with signed saturation only. 5-5-5 words have bit 15
// clear and pass as they are; 5-6-5 words go through shifted down by 0x8000 and come
// back with the sign bit flipped, which restores them exactly.
template <int Up, bool Flip>
static inline void convert16x8(std::uint8_t* at, const Pixel* src, __m128i factors,
                               __m128i green_mask)
{
    __m128i w0 = pack16x4<Up>(load4(src), factors, green_mask);
    __m128i w1 = pack16x4<Up>(load4(src + 4), factors, green_mask);
    if constexpr (Flip) {
        w0 = _mm_sub_epi32(w0, mask32(0x8000u));
        w1 = _mm_sub_epi32(w1, mask32(0x8000u));
    }
    __m128i words = _mm_packs_epi32(w0, w1);
    if constexpr (Flip) words = _mm_xor_si128(words, _mm_set1_epi16(static_cast<short>(0x8000)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), words);
}

// Smallest count: 8 pixels.
void convert_rgb565_sse2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    const std::uint32_t body = n - n % 8;
    std::uint32_t i = 0;
    const __m128i factors = mask32(8192u << 16 | 4u);
    for (; i < body; i += 8) {
        convert16x8<5, true>(dst + 2u * i, src + i, factors, mask32(0x0000FC00u));
    }
    convert_rgb565_scalar(dst + 2u * i, src + i, 4u * (n - i));
}

// Smallest count: 8 pixels.
void convert_rgb555_sse2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    const std::uint32_t body = n - n % 8;
    std::uint32_t i = 0;
    const __m128i factors = mask32(8192u << 16 | 8u);
    for (; i < body; i += 8) {
        convert16x8<6, false>(dst + 2u * i, src + i, factors, mask32(0x0000F800u));
    }
    convert_rgb555_scalar(dst + 2u * i, src + i, 4u * (n - i));
}

// Red down to bits 0-7, blue up to bits 16-23, green where it is, alpha 0xFF: stored low
// byte first, the word is the canvas's R, G, B, A. Smallest count: 4 pixels.
void convert_rgba_sse2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    const std::uint32_t body = n - n % 4;
    const __m128i alpha = mask32(0xFF000000u);
    std::uint32_t i = 0;
    for (; i < body; i += 4) {
        const __m128i p = load4(src + i);
        const __m128i red = _mm_and_si128(_mm_srli_epi32(p, 16), mask32(0x000000FFu));
        const __m128i blue = _mm_and_si128(_mm_slli_epi32(p, 16), mask32(0x00FF0000u));
        const __m128i green = _mm_and_si128(p, mask32(0x0000FF00u));
        store16(dst + 4u * i, _mm_or_si128(_mm_or_si128(red, blue), _mm_or_si128(green, alpha)));
    }
    convert_rgba_scalar(dst + 4u * i, src + i, 4u * (n - i));
}
