// The frame schedule: every argument of a frame's grid and blend operations as a pure
// function of the millisecond clock, and the drawing of one whole frame from it.
#pragma once

#include <cstdint>

#include "blend/blend.h"
#include "common/pixel.h"
#include "common/simd.h"
#include "render/deform_internal.h"
#include "render/grid.h"
#include "render/map.h"

constexpr int FRAME_WIDTH = 320;
constexpr int FRAME_HEIGHT = 240;
constexpr std::uint32_t FRAME_PIXELS = FRAME_WIDTH * FRAME_HEIGHT;

struct FrameParams {
    double t_double;  // ticks * 0.001f in double precision
    float t;          // t_double rounded to single
    float offset_u, offset_v;                      // grid_plane
    float wave_freq_x, wave_freq_y, wave_phase_x, wave_phase_y, wave_amp;  // grid_wave
    float ripple_freq, ripple_phase, ripple_amp;   // grid_ripple
    std::int32_t weight;                           // blend_crossfade, 0..254
};

FrameParams frame_schedule(std::uint32_t ticks);

struct Pictures {
    Pixel* texture;  // 256 x 256
    Pixel* image;    // FRAME_WIDTH x FRAME_HEIGHT, the background
    Pixel* text;     // FRAME_WIDTH x FRAME_HEIGHT, added with saturation
};

// Draws the frame for ticks into frame (FRAME_WIDTH x FRAME_HEIGHT, pitch FRAME_WIDTH):
// plane, wave, ripple, map, crossfade, add. grid is one for FRAME_WIDTH x FRAME_HEIGHT.
void frame_draw(Pixel* frame, Grid* grid, const Pictures& pictures, std::uint32_t ticks);

// The stages of a frame in one instruction set (the deformers' point updates, the
// mapper, the blends), so that the benchmark can draw the whole frame in the scalar
// reference or in any fast version.
struct FrameStages {
    DeformKernels deform;
    GridMapFn map;
    CrossfadeFn crossfade;
    AddFn add;
};
FrameStages frame_stages_for(SimdLevel level);
void frame_draw_with(const FrameStages& stages, Pixel* frame, Grid* grid,
                     const Pictures& pictures, std::uint32_t ticks);
