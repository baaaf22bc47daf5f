// The block mapper with AVX2. Each row of blocks starts with a pass over its row of
// points that converts the corners and the vertical corner differences to 16.16 four
// points at a time, from the bits of the floats and doubles. Per block the edge values of
// its 8 lines sit side by side (lines 0-3 and 4-7 in two halves) and are stepped one
// column at a time; a byte blend puts bits 16-23 of v above bits 16-23 of u, and one
// shift of the whole register brings each lane's texel index down to bits 0-15. The
// indices of two lines leave the vector register together as one 64-bit move, which a
// 32-bit move and one shift part with no masking, and each group of 4 texels of a line is
// loaded straight into a register and written with one 16-byte store. An 8-wide gather
// costs more than these single loads on the machines we measured. The block kernel takes
// whole 8 x 8 blocks only, which is all a grid has, so there is no partial tail; the
// arithmetic wraps exactly as the reference.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "render/map.h"
#include "render/map_internal.h"
#include "render/map_versions.h"

namespace {

// start + lane * step modulo 2^32 in each of the 8 lanes.
MAP_INLINE __m256i lanes_from(std::uint32_t start, std::uint32_t step)
{
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(start)),
                            _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(step))));
}

// to_fixed of eight floats from their bits: x * 65536 = m * 2^(e - 134), m the 24-bit
// significand, so the truncated value is m shifted left by e - 134 or right by 134 - e.
// Shifts of 32 or more give 0, which is the value modulo 2^32 for the large ones (|x *
// 65536| >= 2^63, infinity and NaN included) and the truncation for the small ones
// (denormals and zero). The sign then negates modulo 2^32.
inline __m256i fixed8_float(__m256 x)
{
    const __m256i bits = _mm256_castps_si256(x);
    const __m256i exponent = _mm256_and_si256(_mm256_srli_epi32(bits, 23), _mm256_set1_epi32(0xFF));
    const __m256i significand = _mm256_or_si256(_mm256_and_si256(bits, _mm256_set1_epi32(0x7FFFFF)),
                                                _mm256_set1_epi32(0x800000));
    // A negative count reads as a huge one and empties that side.
    const __m256i up = _mm256_sub_epi32(exponent, _mm256_set1_epi32(134));
    const __m256i down = _mm256_sub_epi32(_mm256_set1_epi32(134), exponent);
    const __m256i magnitude =
        _mm256_or_si256(_mm256_sllv_epi32(significand, up), _mm256_srlv_epi32(significand, down));
    const __m256i sign = _mm256_srai_epi32(bits, 31);
    return _mm256_sub_epi32(_mm256_xor_si256(magnitude, sign), sign);
}

// to_fixed of four doubles from their bits, as above with the 53-bit significand:
// x * 65536 = m * 2^(e - 1059). A left shift of 11 or more reaches 2^63 and gives 0 (so
// do infinity and NaN); below that the 64-bit shift is exact and its low 32 bits count.
inline __m128i fixed4_double(__m256d x)
{
    const __m256i bits = _mm256_castpd_si256(x);
    const __m256i exponent =
        _mm256_and_si256(_mm256_srli_epi64(bits, 52), _mm256_set1_epi64x(0x7FF));
    const __m256i significand =
        _mm256_or_si256(_mm256_and_si256(bits, _mm256_set1_epi64x(0xFFFFFFFFFFFFFll)),
                        _mm256_set1_epi64x(0x10000000000000ll));
    const __m256i up = _mm256_sub_epi64(exponent, _mm256_set1_epi64x(1059));
    const __m256i down = _mm256_sub_epi64(_mm256_set1_epi64x(1059), exponent);
    __m256i magnitude =
        _mm256_or_si256(_mm256_sllv_epi64(significand, up), _mm256_srlv_epi64(significand, down));
    magnitude = _mm256_andnot_si256(_mm256_cmpgt_epi64(up, _mm256_set1_epi64x(10)), magnitude);
    const __m256i sign = _mm256_cmpgt_epi64(_mm256_setzero_si256(), bits);
    const __m256i value = _mm256_sub_epi64(_mm256_xor_si256(magnitude, sign), sign);
    const __m256i low =
        _mm256_permutevar8x32_epi32(value, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6));
    return _mm256_castsi256_si128(low);
}

// The edge steps of four points: to_fixed of the double differences, >> 3. Differences
// below 32768 texels, the usual case, convert with one truncating instruction; any lane
// outside that range (it reads 0x80000000, as an exact -32768 also does) sends all four
// through the exact conversion above.
inline void fixed_steps(__m256d d01, __m256d d23, __m128i* s01, __m128i* s23)
{
    const __m256d scale = _mm256_set1_pd(65536.0);
    __m128i f01 = _mm256_cvttpd_epi32(_mm256_mul_pd(d01, scale));
    __m128i f23 = _mm256_cvttpd_epi32(_mm256_mul_pd(d23, scale));
    const __m128i invalid = _mm_set1_epi32(static_cast<int>(0x80000000u));
    const __m128i hit = _mm_or_si128(_mm_cmpeq_epi32(f01, invalid), _mm_cmpeq_epi32(f23, invalid));
    if (_mm_movemask_epi8(hit) != 0) {
        f01 = fixed4_double(d01);
        f23 = fixed4_double(d23);
    }
    *s01 = _mm_srai_epi32(f01, 3);
    *s23 = _mm_srai_epi32(f23, 3);
}

// The edges of count consecutive points of a row (top) over the row below (bottom), four
// points per step; the last 0-3 take the scalar conversion, which gives the same values.
inline void row_edges(const GridPoint* top, const GridPoint* bottom, std::int32_t count,
                      MapEdge* edges)
{
    std::int32_t j = 0;
    for (; j + 4 <= count; j += 4) {
        const __m256 t = _mm256_loadu_ps(&top[j].u);  // u0 v0 u1 v1 u2 v2 u3 v3
        const __m256 b = _mm256_loadu_ps(&bottom[j].u);
        const __m256i start = fixed8_float(t);
        const __m256d d01 = _mm256_sub_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(b)),
                                          _mm256_cvtps_pd(_mm256_castps256_ps128(t)));
        const __m256d d23 = _mm256_sub_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(b, 1)),
                                          _mm256_cvtps_pd(_mm256_extractf128_ps(t, 1)));
        __m128i step01, step23;
        fixed_steps(d01, d23, &step01, &step23);
        const __m128i start01 = _mm256_castsi256_si128(start);
        const __m128i start23 = _mm256_extracti128_si256(start, 1);
        __m128i* out = reinterpret_cast<__m128i*>(&edges[j]);  // MapEdge is u, v, du, dv
        _mm_storeu_si128(out, _mm_unpacklo_epi64(start01, step01));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi64(start01, step01));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi64(start23, step23));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi64(start23, step23));
    }
    for (; j < count; ++j) edges[j] = map_edge(top[j], bottom[j]);
}

// The 8 lines' values of one block edge: lane r holds to_fixed(top) + r * step.
struct EdgeLanes {
    __m256i u, v;
};

MAP_INLINE EdgeLanes edge_lanes(const MapEdge& edge)
{
    return EdgeLanes{lanes_from(edge.u, edge.du), lanes_from(edge.v, edge.dv)};
}

// Four texels in one register. Loading each one into its lane beats four loads and a
// tree of unpacks on the machines we measured.
MAP_INLINE __m128i texels4(const Pixel* texture, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                           std::uint32_t d)
{
    __m128i t = _mm_cvtsi32_si128(static_cast<int>(texture[a]));
    t = _mm_insert_epi32(t, static_cast<int>(texture[b]), 1);
    t = _mm_insert_epi32(t, static_cast<int>(texture[c]), 2);
    return _mm_insert_epi32(t, static_cast<int>(texture[d]), 3);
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

// One whole 8 x 8 block as two groups of 4 columns. The indices of all 8 lines of a
// column come out of one 32-byte blend and shift; its halves then hold lines 0-3 and 4-7.
MAP_INLINE void block_avx2(Pixel* out, std::int32_t pitch, const EdgeLanes& left,
                           const EdgeLanes& right, const Pixel* texture)
{
    // Lane r: line r's per-pixel steps (right - left) >> 3, arithmetic. v runs 8 bits
    // higher, which keeps its bits 0-23 exact modulo 2^32 and puts its bits 16-23 in the
    // top byte, right above u's.
    const __m256i du = _mm256_srai_epi32(_mm256_sub_epi32(right.u, left.u), 3);
    const __m256i dv =
        _mm256_slli_epi32(_mm256_srai_epi32(_mm256_sub_epi32(right.v, left.v), 3), 8);
    __m256i u = left.u;
    __m256i v = _mm256_slli_epi32(left.v, 8);
    const __m256i top_byte = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
#pragma GCC unroll 2
    for (int g = 0; g < 2; ++g) {
        __m128i halves[2][4];  // [lines 0-3, 4-7][column 4g + c]: index in bits 0-15
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c) {
            const __m256i index = _mm256_srli_epi32(_mm256_blendv_epi8(u, v, top_byte), 16);
            halves[0][c] = _mm256_castsi256_si128(index);
            halves[1][c] = _mm256_extracti128_si256(index, 1);
            u = _mm256_add_epi32(u, du);
            v = _mm256_add_epi32(v, dv);
        }
#pragma GCC unroll 4
        for (int p = 0; p < 4; ++p) {  // lines 2p and 2p + 1
            const __m128i* half = halves[p / 2];
            std::uint64_t q[4];
#pragma GCC unroll 4
            for (int c = 0; c < 4; ++c) {
                q[c] = static_cast<std::uint64_t>(p % 2 ? _mm_extract_epi64(half[c], 1)
                                                        : _mm_cvtsi128_si64(half[c]));
            }
            two_lines(out + static_cast<std::ptrdiff_t>(2 * p) * pitch + 4 * g, pitch, q, texture);
        }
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
