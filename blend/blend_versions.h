// The blends' versions per instruction set, behind blend_crossfade, blend_add and the
// tables of blend_kernels_for: private to blend/ (its dispatch and the versions' files)
// and its tests. Every version gives the scalar one's bytes.
#pragma once

#include <cstdint>

#include "common/pixel.h"

void blend_crossfade_scalar(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight);
void blend_crossfade_sse2(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight);
void blend_crossfade_avx2(Pixel* dst, const Pixel* src, std::uint32_t count, std::int32_t weight);
void blend_add_scalar(Pixel* dst, const Pixel* src, std::uint32_t count);
void blend_add_sse2(Pixel* dst, const Pixel* src, std::uint32_t count);
void blend_add_avx2(Pixel* dst, const Pixel* src, std::uint32_t count);

// BlendKernels::crossfade_add's versions.
void blend_crossfade_add_scalar(Pixel* dst, const Pixel* mapped, const Pixel* image,
                                const Pixel* text, std::uint32_t count, std::int32_t weight);
void blend_crossfade_add_sse2(Pixel* dst, const Pixel* mapped, const Pixel* image,
                              const Pixel* text, std::uint32_t count, std::int32_t weight);
void blend_crossfade_add_avx2(Pixel* dst, const Pixel* mapped, const Pixel* image,
                              const Pixel* text, std::uint32_t count, std::int32_t weight);

// BlendKernels::crossfade_add_stream's versions; the scalar table's entry is
// blend_crossfade_add_scalar.
void blend_crossfade_add_stream_sse2(Pixel* dst, const Pixel* mapped, const Pixel* image,
                                     const Pixel* text, std::uint32_t count, std::int32_t weight);
void blend_crossfade_add_stream_avx2(Pixel* dst, const Pixel* mapped, const Pixel* image,
                                     const Pixel* text, std::uint32_t count, std::int32_t weight);
