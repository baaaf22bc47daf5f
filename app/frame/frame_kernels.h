// The stages' kernels that the frame draws with, for one instruction set: each stage's
// own table (render/, blend/, display/convert/) at one level, gathered so that a frame is
// drawn, and compared, at any level the build runs. The scalar set is the reference;
// every other set gives the same bytes.
#pragma once

#include <cstdint>

#include "blend/blend.h"
#include "common/simd.h"
#include "display/convert/convert.h"
#include "render/deform.h"
#include "render/map.h"

struct Kernels {
    SimdLevel level;              // the instruction set that these entries run
    const DeformKernels* deform;  // grid_wave_with and grid_ripple_with take *deform
    GridMapFn map;
    CrossfadeFn crossfade;
    AddFn add;
    CrossfadeAddFn crossfade_add;         // both blends in one pass, for the frame drawn by bands
    CrossfadeAddFn crossfade_add_stream;  // the same with stores that bypass the caches
    LineConverter copy32;
    LineConverter rgb24;
    LineConverter rgb565;
    LineConverter rgb555;
    LineConverter rgba;  // a browser canvas's R, G, B, A bytes
};

// The complete set for level, or for the best level below it that this build runs on
// this processor: never null, every entry set.
const Kernels& kernels_for(SimdLevel level);

// The set of the process's one level (simd_active()).
const Kernels& active_kernels();

// The set's converter for a depth (32, 24, 16 or 15), or null.
LineConverter kernels_converter(const Kernels& kernels, std::uint32_t bit_count);
