// Whole-frame blends, in place over count pixels, pixel i of src pairing with pixel i
// of dst. Neither knows widths, heights or rows.
#pragma once

#include <cstdint>

#include "common/pixel.h"
#include "common/simd.h"

// Per channel: (d * (255 - a) + s * a) >> 8 with a the low byte of weight; bits 24-31
// of the result are 0.
void blend_crossfade(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight);

// Each of the four bytes becomes min(255, d + s).
void blend_add(Pixel* dst, const Pixel* src, std::uint32_t count);

using CrossfadeFn = void (*)(Pixel*, const Pixel*, std::uint32_t, std::int32_t);
using AddFn = void (*)(Pixel*, const Pixel*, std::uint32_t);
// (dst, mapped, image, text, count, weight): both blends in one pass, for one band of a
// frame: dst[i] becomes the saturating add of text[i] to the crossfade of mapped[i] with
// image[i], the same bytes as blend_crossfade and then blend_add over a copy of mapped.
// dst may be mapped itself.
using CrossfadeAddFn = void (*)(Pixel*, const Pixel*, const Pixel*, const Pixel*, std::uint32_t,
                                std::int32_t);

// The blends of one instruction set (their versions are blend/blend_versions.h's).
struct BlendKernels {
    CrossfadeFn crossfade;
    AddFn add;
    CrossfadeAddFn crossfade_add;  // both blends in one pass, for the frame drawn by bands
    // The same with stores that bypass the caches, for a destination written once and not
    // read again soon (a large frame's surface); the stores are ordered before it returns.
    CrossfadeAddFn crossfade_add_stream;
};

// The blends for level, or for the best level below it that this build runs here.
const BlendKernels& blend_kernels_for(SimdLevel level);
