// The scaler's row kernels per instruction set, and the ones of the process's one level
// that both backends' presenters run. The scalar rows are the reference; every other
// level gives the same bytes.
#include "common/simd.h"
#include "platform/present/scale.h"
#include "platform/present/scale_versions.h"

namespace {

constexpr ScaleKernels SCALAR = {scale_expand_by_scalar, scale_expand_runs_scalar,
                                 scale_stream_line_scalar, scale_stream_end_scalar};
#if defined(DEMO_HAVE_SIMD)
constexpr ScaleKernels SSE2 = {scale_expand_by_sse2, scale_expand_runs_sse2, scale_stream_line_sse2,
                               scale_stream_end_sse2};
#if defined(DEMO_HAVE_AVX2)
// AVX2 keeps the SSE2 streaming stores of the finished lines.
constexpr ScaleKernels AVX2 = {scale_expand_by_avx2, scale_expand_runs_avx2, scale_stream_line_sse2,
                               scale_stream_end_sse2};
#endif
#endif

}  // namespace

const ScaleKernels& scale_kernels_for(SimdLevel level)
{
    return simd_pick(level, SCALAR, DEMO_SSE2_TABLE(SSE2), DEMO_AVX2_TABLE(AVX2));
}

const ScaleKernels& scale_kernels()
{
    static const ScaleKernels& chosen = scale_kernels_for(simd_active());
    return chosen;
}
