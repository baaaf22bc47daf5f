// AVX2 row kernels of the scaler: factors 2, 3 and 4 by permutes of eight source pixels,
// runs by a stored register of eight copies per source pixel. Same bytes as the scalar
// kernels, any count; larger factors, and what expand_by leaves of a line, go to the SSE2
// kernel.
#include "platform/present/scale_versions.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace {

inline void store(std::uint32_t* dst, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), v);
}

inline __m256i lanes(int a, int b, int c, int d, int e, int f, int g, int h)
{
    return _mm256_setr_epi32(a, b, c, d, e, f, g, h);
}

// Eight source pixels to 8 x factor target pixels, for factor 2 to 4.
void expand_eight(std::uint32_t* dst, __m256i v, int factor)
{
    if (factor == 2) {
        store(dst, _mm256_permutevar8x32_epi32(v, lanes(0, 0, 1, 1, 2, 2, 3, 3)));
        store(dst + 8, _mm256_permutevar8x32_epi32(v, lanes(4, 4, 5, 5, 6, 6, 7, 7)));
    } else if (factor == 3) {
        store(dst, _mm256_permutevar8x32_epi32(v, lanes(0, 0, 0, 1, 1, 1, 2, 2)));
        store(dst + 8, _mm256_permutevar8x32_epi32(v, lanes(2, 3, 3, 3, 4, 4, 4, 5)));
        store(dst + 16, _mm256_permutevar8x32_epi32(v, lanes(5, 5, 6, 6, 6, 7, 7, 7)));
    } else {
        store(dst, _mm256_permutevar8x32_epi32(v, lanes(0, 0, 0, 0, 1, 1, 1, 1)));
        store(dst + 8, _mm256_permutevar8x32_epi32(v, lanes(2, 2, 2, 2, 3, 3, 3, 3)));
        store(dst + 16, _mm256_permutevar8x32_epi32(v, lanes(4, 4, 4, 4, 5, 5, 5, 5)));
        store(dst + 24, _mm256_permutevar8x32_epi32(v, lanes(6, 6, 6, 6, 7, 7, 7, 7)));
    }
}

}  // namespace

void scale_expand_by_avx2(std::uint32_t* dst, const std::uint32_t* src, int src_count, int factor)
{
    int i = 0;
    if (factor >= 2 && factor <= 4) {
        for (; i + 8 <= src_count; i += 8, dst += 8 * factor) {
            expand_eight(dst, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)),
                         factor);
        }
    }
    scale_expand_by_sse2(dst, src + i, src_count - i, factor);
}

void scale_expand_runs_avx2(std::uint32_t* dst, const std::uint32_t* src, const std::uint8_t* runs,
                            int src_count)
{
    // As the SSE2 kernel, with eight copies a store: one store for any run up to eight.
    for (int i = 0; i < src_count; ++i) {
        const __m256i v = _mm256_set1_epi32(static_cast<int>(src[i]));
        const int run = runs[i];
        int k = 0;
        do {
            store(dst + k, v);
            k += 8;
        } while (k < run);
        dst += run;
    }
}

#endif
