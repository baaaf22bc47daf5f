// The block texture mapper: draws the 256x256 texture through the grid, one 8x8 block
// per grid cell, with 16.16 fixed-point coordinates interpolated down the block's edges
// and along each line. The texture repeats every 256 texels in both directions.
#pragma once

#include <cstdint>

#include "common/pixel.h"
#include "common/simd.h"
#include "render/grid.h"

constexpr int TEXTURE_SIZE = 256;

// x * 65536 truncated toward zero; the low 32 bits of that integer as two's complement,
// so magnitudes of 2^31 and more wrap. NaN and magnitudes of 2^63 and more give 0.
std::int32_t to_fixed(double x);

// Draws (cols - 1) x (rows - 1) blocks at the top-left of dst; pitch counts Pixels.
// height is not consulted: the grid alone sets how many lines are drawn (it stays in the
// signature that the frame calls). Runs the mapper of the process's one level.
void grid_map(Pixel* dst, std::int32_t pitch, std::int32_t height, const Grid* grid,
              const Pixel* texture);

// A mapper with grid_map's arguments and bytes.
using GridMapFn = void (*)(Pixel*, std::int32_t, std::int32_t, const Grid*, const Pixel*);

// The mapper for level, or for the best level below it that this build runs here.
GridMapFn grid_map_for(SimdLevel level);
