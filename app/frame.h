// One whole frame of the demo drawn from the millisecond clock: plane, wave, ripple, map,
// crossfade, add.
#pragma once

#include <cstdint>

#include "common/pixel.h"
#include "render/grid.h"

struct Kernels;

constexpr int FRAME_WIDTH = 320;
constexpr int FRAME_HEIGHT = 240;
constexpr std::uint32_t FRAME_PIXELS = FRAME_WIDTH * FRAME_HEIGHT;

struct Pictures {
    Pixel* texture;  // 256 x 256
    Pixel* image;    // FRAME_WIDTH x FRAME_HEIGHT, the background
    Pixel* text;     // FRAME_WIDTH x FRAME_HEIGHT, added with saturation
};

// Draws the frame for ticks into frame (FRAME_WIDTH x FRAME_HEIGHT, pitch FRAME_WIDTH)
// with active_kernels(). grid is one for FRAME_WIDTH x FRAME_HEIGHT.
void frame_draw(Pixel* frame, Grid* grid, const Pictures& pictures, std::uint32_t ticks);

// The same frame with the kernels of one table (common/kernels.h): the scalar table
// draws the reference frame.
void frame_draw_with(const Kernels& kernels, Pixel* frame, Grid* grid, const Pictures& pictures,
                     std::uint32_t ticks);
