// Whole-frame blends, in place over count pixels, pixel i of src pairing with pixel i
// of dst. Neither knows widths, heights or rows.
#pragma once

#include <cstdint>

#include "common/pixel.h"

// Per channel: (d * (255 - a) + s * a) >> 8 with a the low byte of weight; bits 24-31
// of the result are 0.
void blend_crossfade(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight);

// Each of the four bytes becomes min(255, d + s).
void blend_add(Pixel* dst, const Pixel* src, std::uint32_t count);

// The versions behind them; the public functions run those of active_kernels()
// (common/kernels.h).
void blend_crossfade_scalar(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight);
void blend_crossfade_sse2(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight);
void blend_crossfade_avx2(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight);
void blend_add_scalar(Pixel* dst, const Pixel* src, std::uint32_t count);
void blend_add_sse2(Pixel* dst, const Pixel* src, std::uint32_t count);
void blend_add_avx2(Pixel* dst, const Pixel* src, std::uint32_t count);

using CrossfadeFn = void (*)(Pixel*, const Pixel*, std::uint32_t, std::int32_t);
using AddFn = void (*)(Pixel*, const Pixel*, std::uint32_t);
