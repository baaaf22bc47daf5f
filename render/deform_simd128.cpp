// The deformers' kernels of the SIMD128 module, in WebAssembly's own SIMD, in place of the
// SSE2 file: each point's u and v widened to two doubles side by side, one add (and for
// the ripple one multiply), narrowed back and stored as one 8-byte value. The compiler
// sees two narrowed points joined in one register (as the SSE2 file has them), or one
// narrowed point of which only two lanes are stored, as a conversion of fewer or more
// lanes than WebAssembly's two-lane one, and narrows each value on its own (a
// conversion, an extraction and an insertion each in the browser); an empty asm
// statement that takes the whole register keeps the one two-lane conversion. The
// promotion, add, multiply and demotion round each lane exactly like the scalar
// reference, so the stored bits are the same.
#include <wasm_simd128.h>

#include <cstddef>
#include <cstdint>

#include "render/deform_versions.h"

namespace {

// The point's u and v as two doubles.
inline v128_t widened(const GridPoint* point)
{
    return wasm_f64x2_promote_low_f32x4(wasm_v128_load64_zero(&point->u));
}

// The two doubles rounded to floats and stored as the point's u and v.
inline void store_narrowed(GridPoint* point, v128_t uv)
{
    v128_t narrowed = wasm_f32x4_demote_f64x2_zero(uv);
    __asm__("" : "+r"(narrowed));  // the whole register, so the conversion stays two-lane
    wasm_v128_store64_lane(&point->u, narrowed, 0);
}

}  // namespace

// Under the SSE2 version's names: the SIMD128 module runs the SSE2 entries of every table.

// Two points per step, any count; an odd last point goes to the reference.
void wave_row_sse2(GridPoint* points, std::int32_t count, double row_term, const double* col_terms)
{
    const v128_t rt = wasm_f64x2_splat(row_term);
    std::int32_t k = 0;
    for (; k + 2 <= count; k += 2) {
        const v128_t terms = wasm_v128_load(col_terms + k);
        store_narrowed(points + k,
                       wasm_f64x2_add(widened(points + k), wasm_i64x2_shuffle(rt, terms, 0, 2)));
        store_narrowed(points + k + 1, wasm_f64x2_add(widened(points + k + 1),
                                                      wasm_i64x2_shuffle(rt, terms, 1, 3)));
    }
    if (k < count) wave_row_scalar(points + k, count - k, row_term, col_terms + k);
}

// Point k of a run carries the offset (dx + k * dx_step, dy), stepped by dx_step (exact
// for these half-integers); the v lane steps by -0.0, which leaves every value as it is,
// +0.0 included. Any stride and count.
void ripple_run_sse2(GridPoint* point, std::ptrdiff_t stride, std::int32_t count, double dx,
                     double dx_step, double dy, const double* scales)
{
    v128_t offset = wasm_f64x2_make(dx, dy);
    const v128_t step = wasm_f64x2_make(dx_step, -0.0);
    for (std::int32_t k = 0; k < count; ++k, point += stride) {
        const v128_t scale = wasm_v128_load64_splat(scales + k);
        store_narrowed(point, wasm_f64x2_add(widened(point), wasm_f64x2_mul(scale, offset)));
        offset = wasm_f64x2_add(offset, step);
    }
}
