// The tables of kernels per instruction set, the choice of this process's table, and the
// system's dispatched entry points (grid_wave, grid_ripple, grid_map, blend_crossfade,
// blend_add, converter_select), which all run the active table.
#include "common/kernels.h"

#include <cstdio>
#include <cstdlib>

#include "render/deform.h"

namespace {

constexpr Kernels SCALAR = {SimdLevel::scalar,
                            {wave_row_scalar, ripple_run_scalar},
                            grid_map_scalar,
                            blend_crossfade_scalar,
                            blend_add_scalar,
                            blend_crossfade_add_scalar,
                            blend_crossfade_add_scalar,
                            convert_copy32_scalar,
                            convert_rgb24_scalar,
                            convert_rgb565_scalar,
                            convert_rgb555_scalar,
                            convert_rgba_scalar,  // a canvas's R, G, B, A
                            {scale_expand_by_scalar, scale_expand_runs_scalar,
                             scale_stream_line_scalar, scale_stream_end_scalar}};

#if defined(DEMO_HAVE_SIMD)
constexpr Kernels SSE2 = {
    SimdLevel::sse2,
    {wave_row_sse2, ripple_run_sse2},
    grid_map_sse2,
    blend_crossfade_sse2,
    blend_add_sse2,
    blend_crossfade_add_sse2,
    blend_crossfade_add_stream_sse2,
    convert_copy32_sse2,
    convert_rgb24_sse2,
    convert_rgb565_sse2,
    convert_rgb555_sse2,
    convert_rgba_sse2,  // a canvas's R, G, B, A
    {scale_expand_by_sse2, scale_expand_runs_sse2, scale_stream_line_sse2, scale_stream_end_sse2}};

#if defined(DEMO_HAVE_AVX2)
// AVX2 keeps the deformers' SSE2 entries: a deformed point costs two conversions each way
// at any register width. The 32-bit copy moves 32 bytes a store: on processors that
// split 256-bit stores in two it runs as fast as the 16-byte copy (11.6 against 11.4 us
// a 320x240 frame, within the noise), on those that do not, the 16-byte copy was bound
// by one store a cycle at 1.7 x memcpy.
constexpr Kernels AVX2 = {
    SimdLevel::avx2,
    {wave_row_sse2, ripple_run_sse2},
    grid_map_avx2,
    blend_crossfade_avx2,
    blend_add_avx2,
    blend_crossfade_add_avx2,
    blend_crossfade_add_stream_avx2,
    convert_copy32_avx2,
    convert_rgb24_avx2,
    convert_rgb565_avx2,
    convert_rgb555_avx2,
    convert_rgba_avx2,  // a canvas's R, G, B, A
    {scale_expand_by_avx2, scale_expand_runs_avx2, scale_stream_line_sse2, scale_stream_end_sse2}};
#endif
#endif

SimdLevel lower_of(SimdLevel a, SimdLevel b)
{
    return static_cast<int>(a) < static_cast<int>(b) ? a : b;
}

const Kernels& choose_active()
{
    const SimdLevel best = simd_supported();
    const char* value = std::getenv("DEMO_SIMD");
    const SimdRequest request = simd_request(value, best);
    if (!request.known) {
        std::fprintf(stderr, "DEMO_SIMD=%s is not one of scalar, sse2, avx2; using %s\n", value,
                     simd_name(best));
    }
    return kernels_for(request.level);
}

}  // namespace

const Kernels& kernels_for(SimdLevel level)
{
#if defined(DEMO_HAVE_SIMD)
    const SimdLevel runs = lower_of(level, simd_supported());
#if defined(DEMO_HAVE_AVX2)
    if (runs == SimdLevel::avx2) return AVX2;
#endif
    if (runs == SimdLevel::sse2) return SSE2;
#else
    (void)level;
#endif
    return SCALAR;
}

const Kernels& active_kernels()
{
    static const Kernels& chosen = choose_active();
    return chosen;
}

SimdRequest simd_request(const char* value, SimdLevel best)
{
    if (value == nullptr || *value == '\0') return {best, true};
    const std::optional<SimdLevel> named = simd_parse(value);
    if (!named) return {best, false};
    return {lower_of(*named, best), true};
}

LineConverter kernels_converter(const Kernels& kernels, std::uint32_t bit_count)
{
    switch (bit_count) {
    case 32: return kernels.copy32;
    case 24: return kernels.rgb24;
    case 16: return kernels.rgb565;
    case 15: return kernels.rgb555;
    default: return nullptr;
    }
}

void grid_wave(Grid* grid, float freq_x, float freq_y, float phase_x, float phase_y, float amp)
{
    grid_wave_with(active_kernels().deform, grid, freq_x, freq_y, phase_x, phase_y, amp);
}

void grid_ripple(Grid* grid, float freq, float phase, float amp)
{
    grid_ripple_with(active_kernels().deform, grid, freq, phase, amp);
}

void grid_map(Pixel* dst, std::int32_t pitch, std::int32_t height, const Grid* grid,
              const Pixel* texture)
{
    active_kernels().map(dst, pitch, height, grid, texture);
}

void blend_crossfade(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight)
{
    active_kernels().crossfade(dst, src, count, weight);
}

void blend_add(Pixel* dst, const Pixel* src, std::uint32_t count)
{
    active_kernels().add(dst, src, count);
}

// The masks describe the surface but never change the choice: a 16-bit surface is always
// 5-6-5. They stay in the signature that display_open calls.
LineConverter converter_select(std::uint32_t bit_count, std::uint32_t red_mask,
                               std::uint32_t green_mask, std::uint32_t blue_mask)
{
    (void)red_mask;
    (void)green_mask;
    (void)blue_mask;
    return kernels_converter(active_kernels(), bit_count);
}
