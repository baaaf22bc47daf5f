// Whole-frame blends with AVX2: eight pixels per step, the same bytes as the scalar
// reference, which takes the last count % 8 pixels (and whole runs below 8).
#include "blend/blend_versions.h"

#include <immintrin.h>

#include <cstdint>

// One multiply-add gives a whole channel: the bytes of d and s are interleaved and
// taken as signed (x ^ 0x80 = x - 128), the weights (b, a) as unsigned, so each
// 16-bit lane holds b * (d - 128) + a * (s - 128) = d * b + s * a - 32640, which lies
// in [-32640, 32385] and never saturates. Adding 32640 back (wrap-around) gives
// d * b + s * a <= 65025 exactly, and the logical shift its integer part of / 256.
// Bits 24-31 have the weights (0, 0) and no offset, so they come out 0.
static inline __m256i weigh(__m256i pairs, __m256i weights, __m256i offset)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(weights, pairs), offset), 8);
}

// Unpack and pack both work within each 128-bit half, so the pixel order comes back.
// Every lane is at most 254, so the saturating pack is exact.
static inline __m256i crossfade8(__m256i d, __m256i s, __m256i weights, __m256i offset)
{
    const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i ds = _mm256_xor_si256(d, bias);
    const __m256i ss = _mm256_xor_si256(s, bias);
    const __m256i lo = weigh(_mm256_unpacklo_epi8(ds, ss), weights, offset);
    const __m256i hi = weigh(_mm256_unpackhi_epi8(ds, ss), weights, offset);
    return _mm256_packus_epi16(lo, hi);
}

// Per pixel, lanes for blue, green, red get (b, a), the lane for bits 24-31 (0, 0).
static inline __m256i crossfade_weights(std::int32_t weight)
{
    const std::uint32_t a = static_cast<std::uint32_t>(weight) & 0xFFu;
    const std::uint64_t pair = (255u - a) | a << 8;
    return _mm256_set1_epi64x(static_cast<long long>(pair | pair << 16 | pair << 32));
}

static inline __m256i crossfade_offset() { return _mm256_set1_epi64x(0x00007F807F807F80ll); }

static inline __m256i load8(const Pixel* at)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

static inline void store8(Pixel* at, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
}

// Smallest count for the vector body: 8 pixels.
void blend_crossfade_avx2(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight)
{
    const __m256i weights = crossfade_weights(weight);
    const __m256i offset = crossfade_offset();
    const std::uint32_t body = count - count % 8;
    std::uint32_t i = 0;
    for (; i < body; i += 8) {
        store8(dst + i, crossfade8(load8(dst + i), load8(src + i), weights, offset));
    }
    blend_crossfade_scalar(dst + i, src + i, count - i, weight);
}

// Smallest count for the vector body: 8 pixels. The crossfaded pixels stay in a register
// for the add; each output pixel is stored once.
void blend_crossfade_add_avx2(Pixel* dst, const Pixel* mapped, const Pixel* image,
                              const Pixel* text, std::uint32_t count, std::int32_t weight)
{
    const __m256i weights = crossfade_weights(weight);
    const __m256i offset = crossfade_offset();
    const std::uint32_t body = count - count % 8;
    std::uint32_t i = 0;
    for (; i < body; i += 8) {
        const __m256i faded = crossfade8(load8(mapped + i), load8(image + i), weights, offset);
        store8(dst + i, _mm256_adds_epu8(faded, load8(text + i)));
    }
    blend_crossfade_add_scalar(dst + i, mapped + i, image + i, text + i, count - i, weight);
}

// Pixels before dst's first 32-byte boundary (all of them when it lies past count).
static inline std::uint32_t pixels_to_boundary(const Pixel* dst, std::uint32_t count)
{
    const std::uint32_t head =
        static_cast<std::uint32_t>((32u - reinterpret_cast<std::uintptr_t>(dst) % 32u) % 32u) / 4u;
    return head < count ? head : count;
}

// The head up to dst's 32-byte boundary and the tail after the last 8 pixels go through
// the scalar reference; the fence orders the streaming stores before the return.
// Smallest count for the vector body: 8 pixels past the boundary. dst is 4-byte aligned.
void blend_crossfade_add_stream_avx2(Pixel* dst, const Pixel* mapped, const Pixel* image,
                                     const Pixel* text, std::uint32_t count, std::int32_t weight)
{
    const __m256i weights = crossfade_weights(weight);
    const __m256i offset = crossfade_offset();
    std::uint32_t i = pixels_to_boundary(dst, count);
    blend_crossfade_add_scalar(dst, mapped, image, text, i, weight);
    for (; count - i >= 8; i += 8) {
        const __m256i faded = crossfade8(load8(mapped + i), load8(image + i), weights, offset);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_adds_epu8(faded, load8(text + i)));
    }
    blend_crossfade_add_scalar(dst + i, mapped + i, image + i, text + i, count - i, weight);
    _mm_sfence();
}

// Smallest count for the vector body: 8 pixels.
void blend_add_avx2(Pixel* dst, const Pixel* src, std::uint32_t count)
{
    const std::uint32_t body = count - count % 8;
    std::uint32_t i = 0;
    for (; i < body; i += 8) store8(dst + i, _mm256_adds_epu8(load8(dst + i), load8(src + i)));
    blend_add_scalar(dst + i, src + i, count - i);
}
