// The block mapper's versions per instruction set, behind grid_map and grid_map_for:
// private to render/ (its dispatch and the versions' files) and its tests.
#pragma once

#include <cstdint>

#include "common/pixel.h"
#include "render/grid.h"

// One block with its top-left pixel at (x, y).
void map_block(Pixel* dst, std::int32_t pitch, std::int32_t x, std::int32_t y,
               const GridPoint* top_left, const GridPoint* top_right, const GridPoint* bottom_left,
               const GridPoint* bottom_right, const Pixel* texture);

// The versions behind grid_map, same arguments, same bytes.
void grid_map_scalar(Pixel* dst, std::int32_t pitch, std::int32_t height, const Grid* grid,
                     const Pixel* texture);
void grid_map_sse2(Pixel* dst, std::int32_t pitch, std::int32_t height, const Grid* grid,
                   const Pixel* texture);
void grid_map_avx2(Pixel* dst, std::int32_t pitch, std::int32_t height, const Grid* grid,
                   const Pixel* texture);
