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

// Both in one pass, for one band of a frame: dst[i] becomes the saturating add of text[i]
// to the crossfade of mapped[i] with image[i], the same bytes as blend_crossfade and then
// blend_add over a copy of mapped. dst may be mapped itself.
void blend_crossfade_add_scalar(Pixel* dst, const Pixel* mapped, const Pixel* image,
                                const Pixel* text, std::uint32_t count, std::int32_t weight);
void blend_crossfade_add_sse2(Pixel* dst, const Pixel* mapped, const Pixel* image,
                              const Pixel* text, std::uint32_t count, std::int32_t weight);
void blend_crossfade_add_avx2(Pixel* dst, const Pixel* mapped, const Pixel* image,
                              const Pixel* text, std::uint32_t count, std::int32_t weight);

// blend_crossfade_add with stores that bypass the caches, for a destination written once
// and not read again soon (a large frame's surface): the same bytes; the stores are
// ordered before the call returns. The scalar table's entry is blend_crossfade_add_scalar.
void blend_crossfade_add_stream_sse2(Pixel* dst, const Pixel* mapped, const Pixel* image,
                                     const Pixel* text, std::uint32_t count, std::int32_t weight);
void blend_crossfade_add_stream_avx2(Pixel* dst, const Pixel* mapped, const Pixel* image,
                                     const Pixel* text, std::uint32_t count, std::int32_t weight);

// The versions behind them; the public functions run those of the process's one level
// (simd_active()).
void blend_crossfade_scalar(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight);
void blend_crossfade_sse2(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight);
void blend_crossfade_avx2(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight);
void blend_add_scalar(Pixel* dst, const Pixel* src, std::uint32_t count);
void blend_add_sse2(Pixel* dst, const Pixel* src, std::uint32_t count);
void blend_add_avx2(Pixel* dst, const Pixel* src, std::uint32_t count);

using CrossfadeFn = void (*)(Pixel*, const Pixel*, std::uint32_t, std::int32_t);
using AddFn = void (*)(Pixel*, const Pixel*, std::uint32_t);
using CrossfadeAddFn = void (*)(Pixel*, const Pixel*, const Pixel*, const Pixel*, std::uint32_t,
                                std::int32_t);

// The blends of one instruction set.
struct BlendKernels {
    CrossfadeFn crossfade;
    AddFn add;
    CrossfadeAddFn crossfade_add;         // both blends in one pass, for the frame drawn by bands
    CrossfadeAddFn crossfade_add_stream;  // the same with stores that bypass the caches
};

// The blends for level, or for the best level below it that this build runs here.
const BlendKernels& blend_kernels_for(SimdLevel level);
