// Line converters with AVX2: the same bytes as the scalar reference, which converts
// the pixels left over after the vector body.
#include "display/convert.h"

#if defined(__AVX2__)
#include <immintrin.h>

static inline __m256i load8(const Pixel* at)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

static inline __m256i mask32(std::uint32_t m)
{
    return _mm256_set1_epi32(static_cast<int>(m));
}

// 32-byte blocks, one 32-byte move each: byte_count >> 5 blocks, as the reference.
// Smallest count: one block.
void convert_copy32_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t blocks = byte_count >> 5;
    for (std::uint32_t k = 0; k < blocks; ++k) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 32u * k), load8(src + 8u * k));
    }
}

// Each 128-bit half: four pixels' B G R bytes packed into its low 12 bytes, 0 above.
static inline __m256i pack_rgb24x8(__m256i p)
{
    const __m256i order = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,
                                           0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    return _mm256_shuffle_epi8(p, order);
}

// Eight pixels a step as two 16-byte stores, 12 bytes apart; the last 4 bytes of each
// are overwritten next, so the body runs only while the second store ends inside the
// line's 3 * n bytes (3 * 8 + 4 = 28). Smallest count: 10 pixels.
void convert_rgb24_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    std::uint32_t i = 0;
    for (; n - i >= 10; i += 8) {
        const __m256i bytes = pack_rgb24x8(load8(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3u * i), _mm256_castsi256_si128(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3u * i + 12u), _mm256_extracti128_si256(bytes, 1));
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
static inline __m256i pack16x8(__m256i p, __m256i factors, __m256i green_mask)
{
    const __m256i red_blue = _mm256_madd_epi16(_mm256_and_si256(p, mask32(0x00F800F8u)), factors);
    return _mm256_srli_epi32(_mm256_or_si256(red_blue, _mm256_and_si256(p, green_mask)), Up);
}

// Pixels 0-3 and 8-11 in one register, 4-7 and 12-15 in the other: the pack works
// within 128-bit halves and then gives the 16 words in order. Every word is at most
// 0xFFFF, so the unsigned pack keeps it exact.
static inline __m256i load_halves(const Pixel* low, const Pixel* high)
{
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(low));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(high));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

template <int Up>
static inline void convert16x16(std::uint8_t* at, const Pixel* src, __m256i factors, __m256i green_mask)
{
    const __m256i w0 = pack16x8<Up>(load_halves(src, src + 8), factors, green_mask);
    const __m256i w1 = pack16x8<Up>(load_halves(src + 4, src + 12), factors, green_mask);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_packus_epi32(w0, w1));
}

// Smallest count: 16 pixels.
void convert_rgb565_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    const std::uint32_t body = n - n % 16;
    std::uint32_t i = 0;
    const __m256i factors = mask32(8192u << 16 | 4u);
    for (; i < body; i += 16) {
        convert16x16<5>(dst + 2u * i, src + i, factors, mask32(0x0000FC00u));
    }
    convert_rgb565_scalar(dst + 2u * i, src + i, 4u * (n - i));
}

// Smallest count: 16 pixels.
void convert_rgb555_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    const std::uint32_t n = byte_count / 4;
    const std::uint32_t body = n - n % 16;
    std::uint32_t i = 0;
    const __m256i factors = mask32(8192u << 16 | 8u);
    for (; i < body; i += 16) {
        convert16x16<6>(dst + 2u * i, src + i, factors, mask32(0x0000F800u));
    }
    convert_rgb555_scalar(dst + 2u * i, src + i, 4u * (n - i));
}

#else  // No AVX2 on this target: the selector never picks these; they stay exact.

void convert_copy32_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    convert_copy32_scalar(dst, src, byte_count);
}

void convert_rgb24_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    convert_rgb24_scalar(dst, src, byte_count);
}

void convert_rgb565_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    convert_rgb565_scalar(dst, src, byte_count);
}

void convert_rgb555_avx2(std::uint8_t* dst, const Pixel* src, std::uint32_t byte_count)
{
    convert_rgb555_scalar(dst, src, byte_count);
}

#endif
