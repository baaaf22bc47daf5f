// The block mapper with AVX2. The corners of a row of points are converted to 16.16 four
// at a time; per block the edge values of its 8 lines sit side by side in one register
// and are stepped one column at a time, and a byte shuffle takes bits 16-23 of u and v
// straight into 16-bit texel indices. An 8-wide gather costs about 19 cycles on the
// machines we measured, more than loading the 8 texels singly, so each line's texels are
// inserted one by one into a register and written 4 at a time. The kernel takes whole
// 8 x 8 blocks only, which is all a grid has, so there is no partial tail; the
// arithmetic wraps exactly as the reference.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "render/map.h"
#include "render/map_internal.h"

namespace {

// start + lane * step modulo 2^32 in each of the 8 lanes.
inline __m256i lanes_from(std::uint32_t start, std::uint32_t step)
{
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(start)),
                            _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(step))));
}

// Four texels of one line; their indices lie 16 entries (one block column) apart.
inline __m128i fetch4(const std::uint16_t* idx, const Pixel* texture)
{
    __m128i t = _mm_cvtsi32_si128(static_cast<int>(texture[idx[0]]));
    t = _mm_insert_epi32(t, static_cast<int>(texture[idx[16]]), 1);
    t = _mm_insert_epi32(t, static_cast<int>(texture[idx[32]]), 2);
    return _mm_insert_epi32(t, static_cast<int>(texture[idx[48]]), 3);
}

// to_fixed of four doubles, exactly as the scalar conversion: truncate toward zero, then
// reduce modulo 2^32 in double (every step exact for |x * 65536| < 2^63), and bias into
// the signed range for the conversion. NaN and |x * 65536| >= 2^63 are zeroed first.
inline __m128i fixed4(__m256d x)
{
    const __m256d scaled = _mm256_mul_pd(x, _mm256_set1_pd(65536.0));
    const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), scaled);
    const __m256d in_range = _mm256_cmp_pd(magnitude, _mm256_set1_pd(0x1p63), _CMP_LT_OQ);
    const __m256d whole = _mm256_round_pd(_mm256_and_pd(scaled, in_range),
                                          _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m256d wraps = _mm256_floor_pd(_mm256_mul_pd(whole, _mm256_set1_pd(0x1p-32)));
    const __m256d low = _mm256_sub_pd(whole, _mm256_mul_pd(wraps, _mm256_set1_pd(0x1p32)));
    const __m128i biased = _mm256_cvttpd_epi32(_mm256_sub_pd(low, _mm256_set1_pd(0x1p31)));
    return _mm_xor_si128(biased, _mm_set1_epi32(static_cast<int>(0x80000000u)));
}

// The edges of count consecutive points of a row (top) over the row below (bottom), two
// points per step; an odd last point takes the scalar conversion, which gives the same.
inline void row_edges(const GridPoint* top, const GridPoint* bottom, std::int32_t count,
                      MapEdge* edges)
{
    std::int32_t j = 0;
    for (; j + 2 <= count; j += 2) {
        const __m256d t = _mm256_cvtps_pd(_mm_loadu_ps(&top[j].u));
        const __m256d b = _mm256_cvtps_pd(_mm_loadu_ps(&bottom[j].u));
        const __m128i start = fixed4(t);                                    // u0 v0 u1 v1
        const __m128i step = _mm_srai_epi32(fixed4(_mm256_sub_pd(b, t)), 3);  // du0 dv0 ...
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&edges[j]), _mm_unpacklo_epi64(start, step));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&edges[j + 1]), _mm_unpackhi_epi64(start, step));
    }
    if (j < count) edges[j] = map_edge(top[j], bottom[j]);
}

// The 8 lines' values of one block edge: lane r holds to_fixed(top) + r * step.
struct EdgeLanes {
    __m256i u, v;
};

inline EdgeLanes edge_lanes(const MapEdge& edge)
{
    return EdgeLanes{lanes_from(edge.u, edge.du), lanes_from(edge.v, edge.dv)};
}

// Byte 2 of each 32-bit lane to byte 0 (u) or byte 1 (v) of a 16-bit index; lines 0-3
// land in bytes 0-7 of the low half, lines 4-7 in bytes 0-7 of the high half.
alignas(32) const std::int8_t PICK_U[32] = {2, -1, 6, -1, 10, -1, 14, -1, -1, -1, -1,
                                            -1, -1, -1, -1, -1, 2, -1, 6, -1, 10, -1,
                                            14, -1, -1, -1, -1, -1, -1, -1, -1, -1};
alignas(32) const std::int8_t PICK_V[32] = {-1, 2, -1, 6, -1, 10, -1, 14, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, 2, -1, 6, -1, 10,
                                            -1, 14, -1, -1, -1, -1, -1, -1, -1, -1};

inline void block_avx2(Pixel* out, std::int32_t pitch, const EdgeLanes& left,
                       const EdgeLanes& right, const Pixel* texture)
{
    // Lane r: line r's per-pixel step (right - left) >> 3, arithmetic.
    const __m256i du = _mm256_srai_epi32(_mm256_sub_epi32(right.u, left.u), 3);
    const __m256i dv = _mm256_srai_epi32(_mm256_sub_epi32(right.v, left.v), 3);
    const __m256i pick_u = _mm256_load_si256(reinterpret_cast<const __m256i*>(PICK_U));
    const __m256i pick_v = _mm256_load_si256(reinterpret_cast<const __m256i*>(PICK_V));
    __m256i u = left.u, v = left.v;
    // idx[k * 16 + r] for r < 4, idx[k * 16 + 8 + (r - 4)] for r >= 4: column k, line r.
    alignas(32) std::uint16_t idx[BLOCK_SIZE * 16];
    for (int k = 0; k < BLOCK_SIZE; ++k) {
        const __m256i both = _mm256_or_si256(_mm256_shuffle_epi8(u, pick_u),
                                             _mm256_shuffle_epi8(v, pick_v));
        _mm256_store_si256(reinterpret_cast<__m256i*>(idx + k * 16), both);
        u = _mm256_add_epi32(u, du);
        v = _mm256_add_epi32(v, dv);
    }
#pragma GCC unroll 8
    for (int r = 0; r < BLOCK_SIZE; ++r) {
        const std::uint16_t* line = idx + (r < 4 ? r : r + 4);
        Pixel* row = out + static_cast<std::ptrdiff_t>(r) * pitch;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row), fetch4(line, texture));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 4), fetch4(line + 64, texture));
    }
}

}  // namespace

void grid_map_avx2(Pixel* dst, std::int32_t pitch, std::int32_t height, const Grid* grid,
                   const Pixel* texture)
{
    (void)height;  // the grid alone sets how many lines are drawn
    const std::int32_t cols = grid->cols;
    const std::int32_t rows = grid->rows;
    if (cols < 2 || rows < 2) return;
    // A row of blocks is taken in spans of up to EDGE_SPAN points, whose edges are
    // converted first; each block's right edge is the next one's left edge.
    constexpr std::int32_t EDGE_SPAN = 64;
    MapEdge edges[EDGE_SPAN];
    for (std::int32_t i = 0; i + 1 < rows; ++i) {
        const GridPoint* top = grid->points + static_cast<std::ptrdiff_t>(i) * cols;
        const GridPoint* bottom = top + cols;
        Pixel* out = dst + static_cast<std::ptrdiff_t>(i) * BLOCK_SIZE * pitch;
        for (std::int32_t first = 0; first + 1 < cols;) {
            const std::int32_t count = cols - first < EDGE_SPAN ? cols - first : EDGE_SPAN;
            row_edges(top + first, bottom + first, count, edges);
            EdgeLanes left = edge_lanes(edges[0]);
            for (std::int32_t j = 1; j < count; ++j, out += BLOCK_SIZE) {
                const EdgeLanes right = edge_lanes(edges[j]);
                block_avx2(out, pitch, left, right, texture);
                left = right;
            }
            first += count - 1;
        }
    }
}
