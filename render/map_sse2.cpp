// The block mapper with SSE2. Per block the 16.16 edge values of its 8 lines are formed
// side by side (lines 0-3 and 4-7 in two registers) and stepped one column at a time;
// v runs 8 bits higher, so two masks, an OR and a shift leave each lane's texel index in
// bits 0-15 (bits 16-23 of v above bits 16-23 of u) with no per-pixel work left for the
// integer side. The indices of two lines leave the
// register together as one 64-bit move, and each line's texels are fetched one by one and
// written four to a 16-byte store. The kernel takes whole 8 x 8 blocks only, which is all
// a grid has, so there is no partial tail; the arithmetic wraps exactly as the reference.
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "render/map.h"
#include "render/map_internal.h"
#include "render/map_versions.h"

namespace {

// r * x modulo 2^32 in lane r (0..3), for x in all lanes: r = 2 * bit1 + bit0.
MAP_INLINE __m128i times_lane(__m128i x)
{
    const __m128i bit0 = _mm_set_epi32(-1, 0, -1, 0);
    const __m128i bit1 = _mm_set_epi32(-1, -1, 0, 0);
    return _mm_add_epi32(_mm_and_si128(x, bit0), _mm_and_si128(_mm_slli_epi32(x, 1), bit1));
}

// Start values of an edge for lines 0-3 (lo) and 4-7 (hi): start + line * step.
MAP_INLINE void edge_lines(std::uint32_t start, std::uint32_t step, __m128i* lo, __m128i* hi)
{
    const __m128i s = _mm_set1_epi32(static_cast<int>(step));
    *lo = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(start)), times_lane(s));
    *hi = _mm_add_epi32(*lo, _mm_slli_epi32(s, 2));
}

// Four texels in one register.
MAP_INLINE __m128i texels4(const Pixel* texture, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                           std::uint32_t d)
{
    const __m128i t0 = _mm_cvtsi32_si128(static_cast<int>(texture[a]));
    const __m128i t1 = _mm_cvtsi32_si128(static_cast<int>(texture[b]));
    const __m128i t2 = _mm_cvtsi32_si128(static_cast<int>(texture[c]));
    const __m128i t3 = _mm_cvtsi32_si128(static_cast<int>(texture[d]));
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(t0, t1), _mm_unpacklo_epi32(t2, t3));
}

// Columns 0-3 of two lines r and r + 1; q[c] holds column c's index of line r in bits
// 0-15 and of line r + 1 in bits 32-47, every other bit 0.
MAP_INLINE void two_lines(Pixel* row, std::int32_t pitch, const std::uint64_t* q,
                          const Pixel* texture)
{
    const auto first = [&](int c) { return static_cast<std::uint32_t>(q[c]); };
    const auto second = [&](int c) { return static_cast<std::uint32_t>(q[c] >> 32); };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row),
                     texels4(texture, first(0), first(1), first(2), first(3)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + pitch),
                     texels4(texture, second(0), second(1), second(2), second(3)));
}

// Four lines of the block from their left edge values and per-pixel steps; v and its
// step run 8 bits higher (modulo 2^32).
MAP_INLINE void four_lines(Pixel* out, std::int32_t pitch, __m128i u, __m128i v, __m128i du,
                           __m128i dv, const Pixel* texture)
{
    const __m128i u_byte = _mm_set1_epi32(0x00FF0000);
    const __m128i v_byte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
#pragma GCC unroll 2
    for (int g = 0; g < 2; ++g) {
        __m128i index[4];  // column 4g + c: index in bits 0-15
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c) {
            index[c] = _mm_srli_epi32(
                _mm_or_si128(_mm_and_si128(u, u_byte), _mm_and_si128(v, v_byte)), 16);
            u = _mm_add_epi32(u, du);
            v = _mm_add_epi32(v, dv);
        }
#pragma GCC unroll 2
        for (int p = 0; p < 2; ++p) {
            std::uint64_t q[4];
#pragma GCC unroll 4
            for (int c = 0; c < 4; ++c) {
                const __m128i pair = p ? _mm_unpackhi_epi64(index[c], index[c]) : index[c];
                q[c] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(pair));
            }
            two_lines(out + static_cast<std::ptrdiff_t>(2 * p) * pitch + 4 * g, pitch, q, texture);
        }
    }
}

// The 8 lines' values of one block edge: lines 0-3 in u[0], v[0] and 4-7 in u[1], v[1].
struct EdgeLanes {
    __m128i u[2], v[2];
};

MAP_INLINE EdgeLanes edge_lanes(const MapEdge& edge)
{
    EdgeLanes lanes;
    edge_lines(edge.u, edge.du, &lanes.u[0], &lanes.u[1]);
    edge_lines(edge.v, edge.dv, &lanes.v[0], &lanes.v[1]);
    return lanes;
}

MAP_INLINE void block_sse2(Pixel* out, std::int32_t pitch, const EdgeLanes& left,
                           const EdgeLanes& right, const Pixel* texture)
{
#pragma GCC unroll 2
    for (int h = 0; h < 2; ++h) {
        // Per-line steps: (right - left) >> 3, arithmetic; v's shifted up 8 bits afterwards.
        const __m128i du = _mm_srai_epi32(_mm_sub_epi32(right.u[h], left.u[h]), 3);
        const __m128i dv =
            _mm_slli_epi32(_mm_srai_epi32(_mm_sub_epi32(right.v[h], left.v[h]), 3), 8);
        four_lines(out + static_cast<std::ptrdiff_t>(4 * h) * pitch, pitch, left.u[h],
                   _mm_slli_epi32(left.v[h], 8), du, dv, texture);
    }
}

}  // namespace

void grid_map_sse2(Pixel* dst, std::int32_t pitch, std::int32_t height, const Grid* grid,
                   const Pixel* texture)
{
    (void)height;  // the grid alone sets how many lines are drawn
    const std::int32_t cols = grid->cols;
    const std::int32_t rows = grid->rows;
    if (cols < 2 || rows < 2) return;
    for (std::int32_t i = 0; i + 1 < rows; ++i) {
        const GridPoint* top = grid->points + static_cast<std::ptrdiff_t>(i) * cols;
        const GridPoint* bottom = top + cols;
        Pixel* out = dst + static_cast<std::ptrdiff_t>(i) * BLOCK_SIZE * pitch;
        // A block's right edge is the next one's left edge, from the same floats.
        EdgeLanes left = edge_lanes(map_edge(top[0], bottom[0]));
        for (std::int32_t j = 1; j < cols; ++j, out += BLOCK_SIZE) {
            const EdgeLanes right = edge_lanes(map_edge(top[j], bottom[j]));
            block_sse2(out, pitch, left, right, texture);
            left = right;
        }
    }
}
