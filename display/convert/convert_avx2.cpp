// Line converters with AVX2 (and its 128-bit forms where those measure faster): the
// same bytes as the scalar reference, which converts the pixels left over after the
// vector body.
#include "display/convert/convert_versions.h"

#include <immintrin.h>

static inline __m256i mask32(std::uint32_t m) { return _mm256_set1_epi32(static_cast<int>(m)); }

static inline __m128i load4(const Pixel* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

static inline void store16(std::uint8_t* at, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
}

// 32-byte blocks, byte_count >> 5 of them as in the reference, one 32-byte load and
// store each. Where 256-bit stores are whole (not split in two), this copy of a line held
// in the second-level cache runs at that cache's pace, 1.9 x the 16-byte copy's
// (BENCHMARKS.md); four blocks a step (a 1280-byte line in 10 steps).
void convert_copy32_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t blocks = byte_count >> 5;
    std::uint32_t k = 0;
    for (; blocks - k >= 4; k += 4) {
        const __m256i* from = reinterpret_cast<const __m256i*>(src + 8u * k);
        __m256i* to = reinterpret_cast<__m256i*>(dst + 32u * k);
        const __m256i q0 = _mm256_loadu_si256(from), q1 = _mm256_loadu_si256(from + 1);
        const __m256i q2 = _mm256_loadu_si256(from + 2), q3 = _mm256_loadu_si256(from + 3);
        _mm256_storeu_si256(to, q0);
        _mm256_storeu_si256(to + 1, q1);
        _mm256_storeu_si256(to + 2, q2);
        _mm256_storeu_si256(to + 3, q3);
    }
    for (; k < blocks; ++k)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 32u * k),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 8u * k)));
}

// Sixteen pixels (48 bytes) as three whole 16-byte stores, none overlapping. Each group
// of four pixels is shuffled to its 12 B G R bytes, placed where the store that takes
// them wants them: a's bytes 0-11 and b's 0-3 make store 0, b's 4-11 and c's 0-7
// store 1, c's 8-11 and d's bytes store 2; one 16-bit blend per store joins the two.
// The blends split at multiples of 2 bytes (12, 8, 4), so a word blend is enough.
static inline void convert_rgb24x16(std::uint8_t* at, const Pixel* src)
{
    const __m128i to_a = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m128i to_b = _mm_setr_epi8(5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4);
    const __m128i to_c = _mm_setr_epi8(10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6, 8, 9);
    const __m128i to_d = _mm_setr_epi8(-1, -1, -1, -1, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14);
    const __m128i a = _mm_shuffle_epi8(load4(src), to_a);
    const __m128i b = _mm_shuffle_epi8(load4(src + 4), to_b);
    const __m128i c = _mm_shuffle_epi8(load4(src + 8), to_c);
    const __m128i d = _mm_shuffle_epi8(load4(src + 12), to_d);
    store16(at, _mm_blend_epi16(a, b, 0xC0));
    store16(at + 16, _mm_blend_epi16(b, c, 0xF0));
    store16(at + 32, _mm_blend_epi16(c, d, 0xFC));
}

// 128-bit operations: on a processor that splits 256-bit ones in two, the lane-crossing
// moves a 256-bit version needs cost more than they save. Smallest count: 16 pixels.
void convert_rgb24_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    std::uint32_t i = 0;
    for (; n - i >= 16; i += 16) convert_rgb24x16(dst + 3u * i, src + i);
    convert_rgb24_scalar(dst + 3u * i, src + i, 4u * (n - i));
}

// Pixels 0-3 and 8-11 in one register, 4-7 and 12-15 in the other: the shuffles and
// unpacks below work within 128-bit halves and then give the 16 words in order.
static inline __m256i load_halves(const Pixel* low, const Pixel* high)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(load4(low)), load4(high), 1);
}

// Constants of one 16-bit packing. The channels are first masked to the bits that
// survive (`keep`). Then, per pixel, the (B, G) bytes make one 16-bit lane and the red
// byte the high byte of another, (R & 0xF8) << 8. One multiply-add of the (B, G) lane:
//   5-6-5: B * 1 + G * 64 = 8 * B5 + 256 * G6 = (B5 | G6 << 5) << 3, at most 16376;
//   5-5-5: B * 1 + G * 32 = 8 * B5 + 256 * G5 = (B5 | G5 << 5) << 3, at most 8184;
// so the signed 16-bit sum never saturates and a shift right by 3 gives the low fields.
// The red lane is R5 << 11 as it stands, which 5-6-5 wants; 5-5-5 shifts it right by 1
// (R5 << 10, bit 15 clear). Bits 24-31 are masked off before they reach any lane.
struct Pack16 {
    __m256i keep;
    __m256i blue_green_factors;
};

template <int RedDown>
static inline void convert16x16(std::uint8_t* at, const Pixel* src, const Pack16& k)
{
    // Per 128-bit half: the four (B, G) pairs into the low 8 bytes, the four red bytes
    // into the high bytes of the upper four 16-bit lanes.
    const __m256i split = _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, 2, -1, 6, -1, 10, -1, 14,
                                           0, 1, 4, 5, 8, 9, 12, 13, -1, 2, -1, 6, -1, 10, -1, 14);
    const __m256i a =
        _mm256_shuffle_epi8(_mm256_and_si256(load_halves(src, src + 8), k.keep), split);
    const __m256i b =
        _mm256_shuffle_epi8(_mm256_and_si256(load_halves(src + 4, src + 12), k.keep), split);
    const __m256i blue_green = _mm256_unpacklo_epi64(a, b);
    const __m256i red = _mm256_srli_epi16(_mm256_unpackhi_epi64(a, b), RedDown);
    const __m256i low =
        _mm256_srli_epi16(_mm256_maddubs_epi16(blue_green, k.blue_green_factors), 3);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_or_si256(low, red));
}

// Smallest count: 16 pixels.
void convert_rgb565_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    const std::uint32_t body = n - n % 16;
    const Pack16 k = {mask32(0x00F8FCF8u), _mm256_set1_epi16(0x4001)};
    std::uint32_t i = 0;
    for (; i < body; i += 16) convert16x16<0>(dst + 2u * i, src + i, k);
    convert_rgb565_scalar(dst + 2u * i, src + i, 4u * (n - i));
}

// Smallest count: 16 pixels.
void convert_rgb555_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    const std::uint32_t body = n - n % 16;
    const Pack16 k = {mask32(0x00F8F8F8u), _mm256_set1_epi16(0x2001)};
    std::uint32_t i = 0;
    for (; i < body; i += 16) convert16x16<1>(dst + 2u * i, src + i, k);
    convert_rgb555_scalar(dst + 2u * i, src + i, 4u * (n - i));
}

// One byte shuffle a register: in each pixel bytes 2, 1, 0 (red, green, blue) come to
// bytes 0, 1, 2, byte 3 is cleared and alpha 0xFF is or'ed in. Smallest count: 8 pixels.
void convert_rgba_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    const std::uint32_t body = n - n % 8;
    const __m256i order = _mm256_setr_epi8(2, 1, 0, -1, 6, 5, 4, -1, 10, 9, 8, -1, 14, 13, 12, -1,
                                           2, 1, 0, -1, 6, 5, 4, -1, 10, 9, 8, -1, 14, 13, 12, -1);
    const __m256i alpha = mask32(0xFF000000u);
    std::uint32_t i = 0;
    for (; i < body; i += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 4u * i),
                            _mm256_or_si256(_mm256_shuffle_epi8(p, order), alpha));
    }
    convert_rgba_scalar(dst + 4u * i, src + i, 4u * (n - i));
}
