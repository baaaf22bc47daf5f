// The deformers' kernels with SSE2: a point's u and v widened to two doubles side by side,
// one packed add (and for the ripple one packed multiply), then narrowed back. cvtps2pd,
// addpd, mulpd and cvtpd2ps round each lane exactly like the scalar conversions and
// operations of the reference, so the stored bits are the same.
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "render/deform_versions.h"

// Two points (16 bytes) per step, any count; an odd last point goes to the reference.
void wave_row_sse2(GridPoint* points, std::int32_t count, double row_term, const double* col_terms)
{
    const __m128d rt = _mm_set1_pd(row_term);
    std::int32_t k = 0;
    for (; k + 2 <= count; k += 2) {
        const __m128 pair = _mm_loadu_ps(&points[k].u);  // u0 v0 u1 v1
        const __m128d terms = _mm_loadu_pd(col_terms + k);
        const __m128d lo = _mm_add_pd(_mm_cvtps_pd(pair), _mm_unpacklo_pd(rt, terms));
        const __m128d hi =
            _mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(pair, pair)), _mm_unpackhi_pd(rt, terms));
        _mm_storeu_ps(&points[k].u, _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi)));
    }
    if (k < count) wave_row_scalar(points + k, count - k, row_term, col_terms + k);
}

// Two neighbouring points, the one at the lower address first: each widened, moved by
// its factor times its offset, narrowed, and both stored in one 16-byte write.
static inline void ripple_pair(GridPoint* low, __m128d scale_low, __m128d offset_low,
                               __m128d scale_high, __m128d offset_high)
{
    const __m128 pair = _mm_loadu_ps(&low->u);  // u v of low, u v of high
    const __m128d lo = _mm_add_pd(_mm_cvtps_pd(pair), _mm_mul_pd(scale_low, offset_low));
    const __m128d hi =
        _mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(pair, pair)), _mm_mul_pd(scale_high, offset_high));
    _mm_storeu_ps(&low->u, _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi)));
}

// Two points per step when they are neighbours (stride 1 or -1), any count; an odd last
// point, and runs with other strides, go to the reference. Points k and k + 1 carry the
// offsets (dx + k * dx_step, dy) and (dx + (k + 1) * dx_step, dy), each stepped by
// 2 * dx_step (exact for these half-integers); the v lanes step by -0.0, which leaves
// every value as it is, +0.0 included.
void ripple_run_sse2(GridPoint* point, std::ptrdiff_t stride, std::int32_t count, double dx,
                     double dx_step, double dy, const double* scales)
{
    if (stride != 1 && stride != -1) {
        ripple_run_scalar(point, stride, count, dx, dx_step, dy, scales);
        return;
    }
    __m128d offset0 = _mm_set_pd(dy, dx);
    __m128d offset1 = _mm_set_pd(dy, dx + dx_step);
    const __m128d step = _mm_set_pd(-0.0, 2.0 * dx_step);
    std::int32_t k = 0;
    for (; k + 2 <= count; k += 2) {
        const __m128d both = _mm_loadu_pd(scales + k);
        const __m128d scale0 = _mm_unpacklo_pd(both, both);
        const __m128d scale1 = _mm_unpackhi_pd(both, both);
        if (stride == 1) {
            ripple_pair(point + k, scale0, offset0, scale1, offset1);
        } else {
            ripple_pair(point - k - 1, scale1, offset1, scale0, offset0);
        }
        offset0 = _mm_add_pd(offset0, step);
        offset1 = _mm_add_pd(offset1, step);
    }
    if (k < count) {
        ripple_run_scalar(point + k * stride, stride, count - k, dx + k * dx_step, dx_step, dy,
                          scales + k);
    }
}
