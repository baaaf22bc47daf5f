// The grid renderer's kernels per instruction set and its public entry points
// (grid_wave, grid_ripple, grid_map), which run the entries of the process's one level.
// The scalar entries are the reference; every other level gives the same bytes.
#include "common/simd.h"
#include "render/deform.h"
#include "render/deform_versions.h"
#include "render/map.h"
#include "render/map_versions.h"

namespace {

struct RenderKernels {
    DeformKernels deform;
    GridMapFn map;
};

constexpr RenderKernels SCALAR = {{wave_row_scalar, ripple_run_scalar}, grid_map_scalar};
#if defined(DEMO_HAVE_SIMD)
constexpr RenderKernels SSE2 = {{wave_row_sse2, ripple_run_sse2}, grid_map_sse2};
#if defined(DEMO_HAVE_AVX2)
// AVX2 keeps the SSE2 point updates: a deformed point costs two conversions each way at
// any register width.
constexpr RenderKernels AVX2 = {{wave_row_sse2, ripple_run_sse2}, grid_map_avx2};
#endif
#endif

const RenderKernels& render_kernels_for(SimdLevel level)
{
    return simd_pick(level, SCALAR, DEMO_SSE2_TABLE(SSE2), DEMO_AVX2_TABLE(AVX2));
}

const RenderKernels& active()
{
    static const RenderKernels& chosen = render_kernels_for(simd_active());
    return chosen;
}

}  // namespace

const DeformKernels& deform_kernels_for(SimdLevel level)
{
    return render_kernels_for(level).deform;
}

GridMapFn grid_map_for(SimdLevel level) { return render_kernels_for(level).map; }

void grid_wave(Grid* grid, float freq_x, float freq_y, float phase_x, float phase_y, float amp)
{
    grid_wave_with(active().deform, grid, freq_x, freq_y, phase_x, phase_y, amp);
}

void grid_ripple(Grid* grid, float freq, float phase, float amp)
{
    grid_ripple_with(active().deform, grid, freq, phase, amp);
}

void grid_map(Pixel* dst, std::int32_t pitch, std::int32_t height, const Grid* grid,
              const Pixel* texture)
{
    active().map(dst, pitch, height, grid, texture);
}
