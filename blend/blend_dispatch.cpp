// The blends' kernels per instruction set and the public blends, which run the entries of
// the process's one level. The scalar entries are the reference; every other level gives
// the same bytes.
#include "blend/blend.h"
#include "blend/blend_versions.h"
#include "common/simd.h"

namespace {

constexpr BlendKernels SCALAR = {blend_crossfade_scalar, blend_add_scalar,
                                 blend_crossfade_add_scalar, blend_crossfade_add_scalar};
#if defined(DEMO_HAVE_SIMD)
constexpr BlendKernels SSE2 = {blend_crossfade_sse2, blend_add_sse2, blend_crossfade_add_sse2,
                               blend_crossfade_add_stream_sse2};
#if defined(DEMO_HAVE_AVX2)
constexpr BlendKernels AVX2 = {blend_crossfade_avx2, blend_add_avx2, blend_crossfade_add_avx2,
                               blend_crossfade_add_stream_avx2};
#endif
#endif

const BlendKernels& active()
{
    static const BlendKernels& chosen = blend_kernels_for(simd_active());
    return chosen;
}

}  // namespace

const BlendKernels& blend_kernels_for(SimdLevel level)
{
    return simd_pick(level, SCALAR, DEMO_SSE2_TABLE(SSE2), DEMO_AVX2_TABLE(AVX2));
}

void blend_crossfade(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight)
{
    active().crossfade(dst, src, count, weight);
}

void blend_add(Pixel* dst, const Pixel* src, std::uint32_t count) { active().add(dst, src, count); }
