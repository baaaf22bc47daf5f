// The block mapper with SSE2. Per block the 16.16 edge values of its 8 lines are formed
// side by side (lines 0-3 and 4-7 in two registers) and stepped one column at a time for
// all 8 lines, giving a table of 16-bit texel indices. SSE2 has no gather, so each
// line's texels are fetched one by one from the table and stored four to a 16-byte write.
// The kernel takes whole 8 x 8 blocks only, which is all a grid has, so there is no
// partial tail; the arithmetic wraps exactly as the reference.
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "render/map.h"
#include "render/map_internal.h"

namespace {

// r * x modulo 2^32 in lane r (0..3), for x in all lanes: r = 2 * bit1 + bit0.
inline __m128i times_lane(__m128i x)
{
    const __m128i bit0 = _mm_set_epi32(-1, 0, -1, 0);
    const __m128i bit1 = _mm_set_epi32(-1, -1, 0, 0);
    return _mm_add_epi32(_mm_and_si128(x, bit0), _mm_and_si128(_mm_slli_epi32(x, 1), bit1));
}

// Start values of an edge for lines 0-3 (lo) and 4-7 (hi): start + line * step.
inline void edge_lines(std::uint32_t start, std::uint32_t step, __m128i* lo, __m128i* hi)
{
    const __m128i s = _mm_set1_epi32(static_cast<int>(step));
    *lo = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(start)), times_lane(s));
    *hi = _mm_add_epi32(*lo, _mm_slli_epi32(s, 2));
}

// Bits 16-31 of eight 32-bit values as 16-bit lanes; packs cannot saturate them.
inline __m128i high_halves(__m128i lo, __m128i hi)
{
    return _mm_packs_epi32(_mm_srai_epi32(lo, 16), _mm_srai_epi32(hi, 16));
}

// Four texels of one line from their indices, which lie 8 entries (one block column)
// apart in the index table.
inline __m128i fetch4(const std::uint16_t* idx, const Pixel* texture)
{
    const __m128i t0 = _mm_cvtsi32_si128(static_cast<int>(texture[idx[0]]));
    const __m128i t1 = _mm_cvtsi32_si128(static_cast<int>(texture[idx[8]]));
    const __m128i t2 = _mm_cvtsi32_si128(static_cast<int>(texture[idx[16]]));
    const __m128i t3 = _mm_cvtsi32_si128(static_cast<int>(texture[idx[24]]));
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(t0, t1), _mm_unpacklo_epi32(t2, t3));
}

inline void block_sse2(Pixel* out, std::int32_t pitch, const MapEdge& left, const MapEdge& right,
                const Pixel* texture)
{
    __m128i lu0, lu1, lv0, lv1, ru0, ru1, rv0, rv1;
    edge_lines(left.u, left.du, &lu0, &lu1);
    edge_lines(left.v, left.dv, &lv0, &lv1);
    edge_lines(right.u, right.du, &ru0, &ru1);
    edge_lines(right.v, right.dv, &rv0, &rv1);
    // Per-line steps: (right - left) >> 3, arithmetic.
    const __m128i du0 = _mm_srai_epi32(_mm_sub_epi32(ru0, lu0), 3);
    const __m128i du1 = _mm_srai_epi32(_mm_sub_epi32(ru1, lu1), 3);
    const __m128i dv0 = _mm_srai_epi32(_mm_sub_epi32(rv0, lv0), 3);
    const __m128i dv1 = _mm_srai_epi32(_mm_sub_epi32(rv1, lv1), 3);
    const __m128i low_byte = _mm_set1_epi16(0x00FF);
    // idx[k * 8 + r]: the texel index of line r, column k.
    alignas(16) std::uint16_t idx[BLOCK_SIZE * BLOCK_SIZE];
    for (int k = 0; k < BLOCK_SIZE; ++k) {
        const __m128i uh = high_halves(lu0, lu1);
        const __m128i vh = high_halves(lv0, lv1);
        const __m128i column = _mm_or_si128(_mm_slli_epi16(vh, 8), _mm_and_si128(uh, low_byte));
        _mm_store_si128(reinterpret_cast<__m128i*>(idx + k * BLOCK_SIZE), column);
        lu0 = _mm_add_epi32(lu0, du0);
        lu1 = _mm_add_epi32(lu1, du1);
        lv0 = _mm_add_epi32(lv0, dv0);
        lv1 = _mm_add_epi32(lv1, dv1);
    }
#pragma GCC unroll 8
    for (int r = 0; r < BLOCK_SIZE; ++r) {
        Pixel* row = out + static_cast<std::ptrdiff_t>(r) * pitch;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row), fetch4(idx + r, texture));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 4), fetch4(idx + 32 + r, texture));
    }
}

}  // namespace

void grid_map_sse2(Pixel* dst, std::int32_t pitch, std::int32_t height, const Grid* grid,
                   const Pixel* texture)
{
    (void)height;  // the grid alone sets how many lines are drawn
    map_grid_blocks<block_sse2>(dst, pitch, grid, texture);
}
