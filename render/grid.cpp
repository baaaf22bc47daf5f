// The deformation grid: creation, release and the evenly spaced plane that every frame
// starts from. Coordinates are stored as floats; the plane is evaluated in double.
#include "render/grid.h"

#include <cstdint>
#include <cstdlib>

Grid* grid_create(std::int32_t width, std::int32_t height)
{
    const std::int32_t cols = (width >> 3) + 1;
    const std::int32_t rows = (height >> 3) + 1;
    // Negative sizes give zero or negative counts: a grid without points, which every
    // operation leaves alone. The count is formed in 64 bits so that it cannot overflow
    // (at most 2^28 x 2^28 points).
    GridPoint* points = nullptr;
    if (cols >= 1 && rows >= 1) {
        const std::uint64_t count =
            static_cast<std::uint64_t>(cols) * static_cast<std::uint64_t>(rows);
        if (count > SIZE_MAX / sizeof(GridPoint)) return nullptr;
        points = static_cast<GridPoint*>(std::malloc(count * sizeof(GridPoint)));
        if (!points) return nullptr;
    }
    Grid* grid = static_cast<Grid*>(std::malloc(sizeof(Grid)));
    if (!grid) {
        std::free(points);
        return nullptr;
    }
    *grid = Grid{cols, rows, points};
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
    // u depends on the column alone: the top row is evaluated and every other row copies
    // its u values.
    GridPoint* const top = grid->points;
    for (std::int32_t j = 0; j < cols; ++j) {
        top[j].u = static_cast<float>(static_cast<double>(j) * static_cast<double>(step_u) +
                                      static_cast<double>(offset_u));
    }
    GridPoint* row = top;
    for (std::int32_t i = 0; i < rows; ++i, row += cols) {
        const float v = static_cast<float>(static_cast<double>(i) * static_cast<double>(step_v) +
                                           static_cast<double>(offset_v));
        // Two points a step, both u read before either point is written, so that the
        // compiler may store them as one 16-byte block.
        std::int32_t j = 0;
        for (; j + 2 <= cols; j += 2) {
            const float u0 = top[j].u, u1 = top[j + 1].u;
            row[j].u = u0;
            row[j].v = v;
            row[j + 1].u = u1;
            row[j + 1].v = v;
        }
        if (j < cols) {
            row[j].u = top[j].u;
            row[j].v = v;
        }
    }
}
