// The deformation grid: texture coordinates at every 8th pixel in each direction,
// the corners of the 8x8 blocks that the mapper fills.
#pragma once

#include <cstdint>
#include <memory>

constexpr int BLOCK_SIZE = 8;

struct GridPoint {
    float u;  // texels across
    float v;  // texels down
};

struct Grid {
    std::int32_t cols;  // points in a row: (width >> 3) + 1
    std::int32_t rows;  // rows of points: (height >> 3) + 1
    GridPoint* points;  // cols * rows, row by row, top row first
};

// A grid for a destination of width x height pixels; null when memory runs out.
// The points are undefined until the first grid_plane.
Grid* grid_create(std::int32_t width, std::int32_t height);

// Gives back a grid from grid_create; null does nothing.
void grid_free(Grid* grid);

// The owner of a grid from grid_create, which gives it back with grid_free.
struct GridFree {
    void operator()(Grid* grid) const { grid_free(grid); }
};
using GridPtr = std::unique_ptr<Grid, GridFree>;

// Overwrites every point with the plane u = j * (256 / cols) + offset_u,
// v = i * (256 / rows) + offset_v.
void grid_plane(Grid* grid, float offset_u, float offset_v);
