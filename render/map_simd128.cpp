// The block mapper of the SIMD128 module, in WebAssembly's own SIMD, in place of the SSE2
// file: the same lanes (lines 0-3 and 4-7 of a block side by side, stepped one column at
// a time), but each lane ends as the texel's byte address rather than its index, so that
// a fetch is one load at an address taken from the register. A wasm address is a 32-bit
// sum that wraps, which the browser's compiler cannot fold into the processor's address
// arithmetic; forming it four lanes at once saves a shift and an add per pixel. Each
// line's texels are loaded straight into the lanes of a register (one load, then three
// loads into lanes) and stored four at a time. The arithmetic wraps exactly as the
// reference's.
#include <wasm_simd128.h>

#include <cstddef>
#include <cstdint>

#include "render/map.h"
#include "render/map_internal.h"
#include "render/map_versions.h"

namespace {

// Start values of an edge for lines 0-3 (lo) and 4-7 (hi): start + line * step, modulo 2^32.
MAP_INLINE void edge_lines(std::uint32_t start, std::uint32_t step, v128_t* lo, v128_t* hi)
{
    const v128_t s = wasm_i32x4_splat(static_cast<std::int32_t>(step));
    *lo = wasm_i32x4_add(wasm_i32x4_splat(static_cast<std::int32_t>(start)),
                         wasm_i32x4_mul(s, wasm_i32x4_make(0, 1, 2, 3)));
    *hi = wasm_i32x4_add(*lo, wasm_i32x4_shl(s, 2));
}

// The 8 lines' values of one block edge: lines 0-3 in u[0], v[0] and 4-7 in u[1], v[1].
struct EdgeLanes {
    v128_t u[2], v[2];
};

MAP_INLINE EdgeLanes edge_lanes(const MapEdge& edge)
{
    EdgeLanes lanes;
    edge_lines(edge.u, edge.du, &lanes.u[0], &lanes.u[1]);
    edge_lines(edge.v, edge.dv, &lanes.v[0], &lanes.v[1]);
    return lanes;
}

MAP_INLINE const Pixel* at(std::uint32_t address)
{
    return reinterpret_cast<const Pixel*>(static_cast<std::uintptr_t>(address));
}

// Four texels of one line from the addresses in a[0..3].
MAP_INLINE v128_t texels4(const std::uint32_t* a)
{
    v128_t t = wasm_v128_load32_zero(at(a[0]));
    t = wasm_v128_load32_lane(at(a[1]), t, 1);
    t = wasm_v128_load32_lane(at(a[2]), t, 2);
    return wasm_v128_load32_lane(at(a[3]), t, 3);
}

// Lane p of the register as a 64-bit integer. The browser extracts an integer lane with
// a two-step instruction even from lane 0, but moves a double's lane 0 out in one; the
// compiler would turn a double's lane back into an integer extraction, so an empty asm
// statement hides the double from it.
template <int p>
MAP_INLINE std::uint64_t pair_at(v128_t v)
{
    if constexpr (p == 0) {
        double lane = wasm_f64x2_extract_lane(v, 0);
        __asm__("" : "+r"(lane));
        return __builtin_bit_cast(std::uint64_t, lane);
    } else {
        return static_cast<std::uint64_t>(wasm_i64x2_extract_lane(v, p));
    }
}

// Lines 2p and 2p + 1 of four columns: each column's two addresses leave the register as
// one 64-bit value, the lower line in its low half.
template <int p>
MAP_INLINE void store_two_lines(Pixel* row, std::int32_t pitch, const v128_t* address)
{
    std::uint32_t first[4], second[4];
#pragma clang loop unroll(full)
    for (int c = 0; c < 4; ++c) {
        const std::uint64_t pair = pair_at<p>(address[c]);
        first[c] = static_cast<std::uint32_t>(pair);
        second[c] = static_cast<std::uint32_t>(pair >> 32);
    }
    row += static_cast<std::ptrdiff_t>(2 * p) * pitch;
    wasm_v128_store(row, texels4(first));
    wasm_v128_store(row + pitch, texels4(second));
}

// Four lines of the block from their left edge values and per-pixel steps; v and its
// step run 8 bits higher (modulo 2^32), so that bits 16-23 of v sit above bits 16-23
// of u, and a shift by 14 leaves index * 4 (the texel's byte offset) in bits 2-17. Four
// columns at a time, so that few address registers are live at once.
MAP_INLINE void four_lines(Pixel* out, std::int32_t pitch, v128_t u, v128_t v, v128_t du, v128_t dv,
                           v128_t base)
{
    const v128_t u_byte = wasm_i32x4_const_splat(0x00FF0000);
    const v128_t v_byte = wasm_i32x4_const_splat(static_cast<std::int32_t>(0xFF000000u));
#pragma clang loop unroll(full)
    for (int g = 0; g < 2; ++g) {
        v128_t address[4];  // column 4g + c: each line's texel address
#pragma clang loop unroll(full)
        for (int c = 0; c < 4; ++c) {
            const v128_t offset = wasm_u32x4_shr(
                wasm_v128_or(wasm_v128_and(u, u_byte), wasm_v128_and(v, v_byte)), 14);
            address[c] = wasm_i32x4_add(offset, base);
            u = wasm_i32x4_add(u, du);
            v = wasm_i32x4_add(v, dv);
        }
        store_two_lines<0>(out + 4 * g, pitch, address);
        store_two_lines<1>(out + 4 * g, pitch, address);
    }
}

MAP_INLINE void block_simd128(Pixel* out, std::int32_t pitch, const EdgeLanes& left,
                              const EdgeLanes& right, v128_t base)
{
#pragma clang loop unroll(full)
    for (int h = 0; h < 2; ++h) {
        // Per-line steps: (right - left) >> 3, arithmetic; v's shifted up 8 bits afterwards.
        const v128_t du = wasm_i32x4_shr(wasm_i32x4_sub(right.u[h], left.u[h]), 3);
        const v128_t dv =
            wasm_i32x4_shl(wasm_i32x4_shr(wasm_i32x4_sub(right.v[h], left.v[h]), 3), 8);
        four_lines(out + static_cast<std::ptrdiff_t>(4 * h) * pitch, pitch, left.u[h],
                   wasm_i32x4_shl(left.v[h], 8), du, dv, base);
    }
}

}  // namespace

// Under the SSE2 version's name: the SIMD128 module runs the SSE2 entries of every table.
void grid_map_sse2(Pixel* dst, std::int32_t pitch, std::int32_t height, const Grid* grid,
                   const Pixel* texture)
{
    (void)height;  // the grid alone sets how many lines are drawn
    const std::int32_t cols = grid->cols;
    const std::int32_t rows = grid->rows;
    if (cols < 2 || rows < 2) return;
    const v128_t base =
        wasm_i32x4_splat(static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(texture)));
    for (std::int32_t i = 0; i + 1 < rows; ++i) {
        const GridPoint* top = grid->points + static_cast<std::ptrdiff_t>(i) * cols;
        const GridPoint* bottom = top + cols;
        Pixel* out = dst + static_cast<std::ptrdiff_t>(i) * BLOCK_SIZE * pitch;
        // A block's right edge is the next one's left edge, from the same floats.
        EdgeLanes left = edge_lanes(map_edge(top[0], bottom[0]));
        for (std::int32_t j = 1; j < cols; ++j, out += BLOCK_SIZE) {
            const EdgeLanes right = edge_lanes(map_edge(top[j], bottom[j]));
            block_simd128(out, pitch, left, right, base);
            left = right;
        }
    }
}
