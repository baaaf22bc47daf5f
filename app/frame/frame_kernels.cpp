// The frame's sets of kernels, gathered once per level from the stages' own tables.
#include "app/frame/frame_kernels.h"

namespace {

// Builds one complete set per level from the stages' tables and then only hands out references to
// those sets. Each level passes through simd_runs twice, when a set is filled and when one is
// picked, so a set's level field names the level that runs, which may be below the one asked for.
Kernels gather(SimdLevel level)
{
    const BlendKernels& blend = blend_kernels_for(level);
    const ConvertKernels& convert = convert_kernels_for(level);
    return Kernels{simd_runs(level),
                   &deform_kernels_for(level),
                   grid_map_for(level),
                   blend.crossfade,
                   blend.add,
                   blend.crossfade_add,
                   blend.crossfade_add_stream,
                   convert.copy32,
                   convert.rgb24,
                   convert.rgb565,
                   convert.rgb555,
                   convert.rgba};
}

}  // namespace

const Kernels& kernels_for(SimdLevel level)
{
    // Filled on the first call and kept until the program ends, so returned references stay valid.
    // The order must match SimdLevel's values, because the level is the index.
    static const Kernels sets[] = {gather(SimdLevel::scalar), gather(SimdLevel::sse2),
                                   gather(SimdLevel::avx2)};
    return sets[static_cast<int>(simd_runs(level))];
}

const Kernels& active_kernels()
{
    static const Kernels& chosen = kernels_for(simd_active());
    return chosen;
}

LineConverter kernels_converter(const Kernels& kernels, std::uint32_t bit_count)
{
    // Filled by position: the entries share one type, so a swapped pair would still compile.
    const ConvertKernels converters = {kernels.copy32, kernels.rgb24, kernels.rgb565,
                                       kernels.rgb555, kernels.rgba};
    return convert_kernel(converters, pixel_layout_for_depth(bit_count));
}
