// The deformers' per-point kernels per instruction set, behind grid_wave and grid_ripple:
// private to render/ (its dispatch and the versions' files) and its tests. The deformers
// themselves (shared sines, the ripple's factor per squared distance) live in deform.cpp
// and deform_ripple.cpp; the kernels only add ready-made displacements to the points, in
// double from the stored floats, rounding to float on store. The scalar kernels are the
// reference; the SSE2 ones give the same bits (packed add, multiply and conversions round
// exactly as the scalar instructions do).
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/grid.h"

// u of points[0..count) gains row_term and v of points[k] gains col_terms[k].
using WaveRowFn = void (*)(GridPoint* points, std::int32_t count, double row_term,
                           const double* col_terms);

// count points, point[0], point[stride], ...: point k has the offset (dx + k * dx_step, dy)
// from the ripple's centre and gains scales[k] times that offset. dx and dx_step are
// half-integers and integers far below 2^52, so each step is exact.
using RippleRunFn = void (*)(GridPoint* point, std::ptrdiff_t stride, std::int32_t count, double dx,
                             double dx_step, double dy, const double* scales);

struct DeformKernels {
    WaveRowFn wave_row;
    RippleRunFn ripple_run;
};

void wave_row_scalar(GridPoint* points, std::int32_t count, double row_term,
                     const double* col_terms);
void wave_row_sse2(GridPoint* points, std::int32_t count, double row_term, const double* col_terms);
void ripple_run_scalar(GridPoint* point, std::ptrdiff_t stride, std::int32_t count, double dx,
                       double dx_step, double dy, const double* scales);
void ripple_run_sse2(GridPoint* point, std::ptrdiff_t stride, std::int32_t count, double dx,
                     double dx_step, double dy, const double* scales);
