// The block texture mapper's reference version. map_block
// follows the block arithmetic step by step; the SSE2 and AVX2 versions must give the
// same bytes.
#include "render/map.h"
#include "render/map_versions.h"

#include <cstddef>
#include <cstdint>

#include "render/map_internal.h"

std::int32_t to_fixed(double x) { return fixed_from_double(x); }

void map_block(Pixel* dst, std::int32_t pitch, std::int32_t x, std::int32_t y,
               const GridPoint* top_left, const GridPoint* top_right, const GridPoint* bottom_left,
               const GridPoint* bottom_right, const Pixel* texture)
{
    // Edge steps and starts, once per block; all sums below wrap modulo 2^32.
    const MapEdge left_edge = map_edge(*top_left, *bottom_left);
    const MapEdge right_edge = map_edge(*top_right, *bottom_right);
    std::uint32_t left_u = left_edge.u, left_v = left_edge.v;
    std::uint32_t right_u = right_edge.u, right_v = right_edge.v;
    Pixel* out = dst + static_cast<std::ptrdiff_t>(y) * pitch + x;
    for (int line = 0; line < BLOCK_SIZE; ++line) {
        const std::uint32_t du = fixed_eighth(right_u - left_u);
        const std::uint32_t dv = fixed_eighth(right_v - left_v);
        std::uint32_t u = left_u, v = left_v;
        for (int k = 0; k < BLOCK_SIZE; ++k) {
            out[k] = texture[texel_index(u, v)];
            u += du;
            v += dv;
        }
        left_u += left_edge.du;
        left_v += left_edge.dv;
        right_u += right_edge.du;
        right_v += right_edge.dv;
        out += pitch;
    }
}

void grid_map_scalar(Pixel* dst, std::int32_t pitch, std::int32_t height, const Grid* grid,
                     const Pixel* texture)
{
    (void)height;  // the grid alone sets how many lines are drawn
    const std::int32_t cols = grid->cols;
    const std::int32_t rows = grid->rows;
    for (std::int32_t i = 0; i + 1 < rows; ++i) {
        const GridPoint* top = grid->points + static_cast<std::ptrdiff_t>(i) * cols;
        const GridPoint* bottom = top + cols;
        for (std::int32_t j = 0; j + 1 < cols; ++j) {
            map_block(dst, pitch, BLOCK_SIZE * j, BLOCK_SIZE * i, &top[j], &top[j + 1], &bottom[j],
                      &bottom[j + 1], texture);
        }
    }
}
