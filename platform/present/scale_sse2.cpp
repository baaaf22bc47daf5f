// SSE2 row kernels of the scaler: whole factors by shuffles of four source pixels, runs
// by a stored register of four copies per source pixel. Same bytes as the scalar kernels,
// any count; expand_by's body takes four source pixels and its tail goes to the scalar
// reference.
#include "platform/present/scale_versions.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace {

inline void store(std::uint32_t* dst, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v);
}

// A factor of 4 or more: the pixel in stores of four, the last one overlapping the one
// before it so that nothing past the pixel's own factor copies is written.
inline void repeat_wide(std::uint32_t* dst, std::uint32_t value, int factor)
{
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    int k = 0;
    for (; k + 4 <= factor; k += 4) {
        store(dst + k, v);
    }
    if (k < factor) {
        store(dst + factor - 4, v);
    }
}

}  // namespace

void scale_expand_by_sse2(std::uint32_t* dst, const std::uint32_t* src, int src_count, int factor)
{
    int i = 0;
    if (factor == 2) {
        for (; i + 4 <= src_count; i += 4, dst += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            store(dst, _mm_unpacklo_epi32(v, v));
            store(dst + 4, _mm_unpackhi_epi32(v, v));
        }
    } else if (factor == 3) {
        for (; i + 4 <= src_count; i += 4, dst += 12) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            store(dst, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0)));
            store(dst + 4, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1)));
            store(dst + 8, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2)));
        }
    } else if (factor >= 4) {
        for (; i < src_count; ++i, dst += factor) {
            repeat_wide(dst, src[i], factor);
        }
    }
    scale_expand_by_scalar(dst, src + i, src_count - i, factor);
}

void scale_expand_runs_sse2(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* runs,
                            int src_count)
{
    // Four copies of each pixel stored at once and the line moved on by its run; a run
    // over four stores again. The next pixel's stores overwrite what lies past the run.
    for (int i = 0; i < src_count; ++i) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(src[i]));
        const int run = runs[i];
        int k = 0;
        do {
            store(dst + k, v);
            k += 4;
        } while (k < run);
        dst += run;
    }
}

// 16-byte stores that bypass the caches from the line's first 16-byte boundary on, four
// to a 64-byte step so that each fills a write-combining buffer whole; the bytes before
// the boundary and after the last whole store are copied plainly.
void scale_stream_line_sse2(std::uint8_t* dst, const std::uint8_t* src, std::size_t bytes)
{
    std::size_t i = (16u - reinterpret_cast<std::uintptr_t>(dst) % 16u) % 16u;
    if (i > bytes) {
        i = bytes;
    }
    std::memcpy(dst, src, i);
    const auto load = [&](std::size_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
    };
    const auto put = [&](std::size_t at, __m128i v) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + at), v);
    };
    for (; i + 64 <= bytes; i += 64) {
        const __m128i a = load(i), b = load(i + 16), c = load(i + 32), d = load(i + 48);
        put(i, a);
        put(i + 16, b);
        put(i + 32, c);
        put(i + 48, d);
    }
    for (; i + 16 <= bytes; i += 16) {
        put(i, load(i));
    }
    std::memcpy(dst + i, src + i, bytes - i);
}

void scale_stream_end_sse2() { _mm_sfence(); }

#endif
