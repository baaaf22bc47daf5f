// The one place that says which code runs: a table of every pixel and point kernel for
// each instruction set (the deformers' point updates, the block mapper, both blends, the
// four line converters and the canvas's, and the presenter's scaling rows), and the table
// this process uses. The scalar table is the reference; every other table gives the same
// bytes.
#pragma once

#include <cstdint>

#include "blend/blend.h"
#include "common/simd.h"
#include "display/convert/convert.h"
#include "platform/present/scale.h"
#include "render/deform_internal.h"
#include "render/map.h"

struct Kernels {
    SimdLevel level;  // the instruction set that these entries run
    DeformKernels deform;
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
    ScaleKernels scale;
};

// The complete table for level, or for the best level below it that this build runs on
// this processor: never null, every entry set.
const Kernels& kernels_for(SimdLevel level);

// The table of this process, chosen on first use from the processor and from the
// environment variable DEMO_SIMD (scalar, sse2 or avx2), which can only lower it.
const Kernels& active_kernels();

// The table's converter for a surface's bit count (32, 24, 16 or 15), or null.
LineConverter kernels_converter(const Kernels& kernels, std::uint32_t bit_count);

// What a value of DEMO_SIMD selects when best is the best level that runs: unset or
// empty gives best, a known name the lower of it and best, anything else best with
// known false (the caller says so on stderr).
struct SimdRequest {
    SimdLevel level;
    bool known;
};
SimdRequest simd_request(const char* value, SimdLevel best);
