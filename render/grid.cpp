// The deformation grid: creation, release and the evenly spaced plane that every frame
// starts from. Coordinates are stored as floats; the plane is evaluated in double.
#include "render/grid.h"

#include <cstdint>
#include <cstdlib>

Grid* grid_create(std::int32_t width, std::int32_t height)
{
    Grid* grid = static_cast<Grid*>(std::malloc(sizeof(Grid)));
    if (!grid) return nullptr;
    grid->cols = (width >> 3) + 1;
    grid->rows = (height >> 3) + 1;
    grid->points = nullptr;
    // Negative sizes give zero or negative counts: a grid without points, which every
    // operation leaves alone. The count is formed in 64 bits so that it cannot overflow
    // (at most 2^28 x 2^28 points).
    if (grid->cols < 1 || grid->rows < 1) return grid;
    const std::uint64_t count =
        static_cast<std::uint64_t>(grid->cols) * static_cast<std::uint64_t>(grid->rows);
    if (count > SIZE_MAX / sizeof(GridPoint)) {
        std::free(grid);
        return nullptr;
    }
    grid->points = static_cast<GridPoint*>(std::malloc(count * sizeof(GridPoint)));
    if (!grid->points) {
        std::free(grid);
        return nullptr;
    }
    return grid;
}

void grid_free(Grid* grid)
{
    if (!grid) return;
    std::free(grid->points);
    std::free(grid);
}

void grid_plane(Grid* grid, float offset_u, float offset_v)
{
    const std::int32_t cols = grid->cols;
    const std::int32_t rows = grid->rows;
    if (cols < 1 || rows < 1) return;
    // The divisor is the number of points, not of cells: 256 / 41 = 6.243902206420898 as a
    // float for the 320-pixel frame. Each step is rounded to float before it is used.
    const float step_u = static_cast<float>(256.0 / static_cast<double>(cols));
    const float step_v = static_cast<float>(256.0 / static_cast<double>(rows));
    GridPoint* point = grid->points;
    for (std::int32_t i = 0; i < rows; ++i) {
        const float v = static_cast<float>(static_cast<double>(i) * static_cast<double>(step_v) +
                                           static_cast<double>(offset_v));
        for (std::int32_t j = 0; j < cols; ++j, ++point) {
            point->u = static_cast<float>(static_cast<double>(j) * static_cast<double>(step_u) +
                                          static_cast<double>(offset_u));
            point->v = v;
        }
    }
}
