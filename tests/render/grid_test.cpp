// The grid's sizes and the plane that grid_plane lays, to the last bit of each float.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/deform.h"
#include "render/grid.h"
#include "render/map.h"

namespace {

// Tests how a grid is sized, filled by grid_plane and freed. A pixel size gives (size >> 3) + 1
// points per side, stored row by row, and the plane gives each point a u from its column and a v
// from its row, plus the offsets. Expected values are exact floats, so the order of rounding
// counts as much as the formula. This helper finds point (i, j) and checks no bounds.
const GridPoint& at(const Grid* grid, int i, int j) { return grid->points[i * grid->cols + j]; }

TEST(GridCreate, PointCountsFollowTheSizeShiftedByThree)
{
    struct Case {
        int width, height, cols, rows;
    };
    // A side gains a point at each multiple of 8: 327 >> 3 = 40 gives 41 points, 328 >> 3 = 41
    // gives 42, and size 0 still gives one.
    const Case cases[] = {{320, 240, 41, 31}, {327, 247, 41, 31}, {328, 248, 42, 32},
                          {0, 0, 1, 1},       {7, 8, 1, 2},       {15, 16, 2, 3}};
    for (const Case& c : cases) {
        Grid* grid = grid_create(c.width, c.height);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->cols, c.cols) << c.width;
        EXPECT_EQ(grid->rows, c.rows) << c.height;
        EXPECT_NE(grid->points, nullptr);
        grid_free(grid);
    }
    grid_free(nullptr);
}

TEST(GridCreate, NegativeSizeGivesAGridThatEveryOperationLeavesAlone)
{
    Grid* grid = grid_create(-9, 240);  // (-9 >> 3) + 1 = -1 columns
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cols, -1);
    EXPECT_EQ(grid->points, nullptr);
    // There are no points to touch, so each operation must return before it reads or writes any;
    // grid_map even gets a null destination and texture.
    grid_plane(grid, 1.0f, 2.0f);
    grid_wave(grid, 0.3f, 0.3f, 0.0f, 0.0f, 30.0f);
    grid_ripple(grid, 0.2f, 0.0f, 8.0f);
    grid_map(nullptr, 0, 0, grid, nullptr);
    grid_free(grid);
}

TEST(GridPlane, StepsAreTwoHundredFiftySixOverThePointCount)
{
    Grid* grid = grid_create(320, 240);
    ASSERT_NE(grid, nullptr);
    for (int k = 0; k < grid->cols * grid->rows; ++k) {
        // The plane must overwrite, not add: a NaN left in any sum would fail the comparisons
        // below.
        grid->points[k].u = grid->points[k].v = std::numeric_limits<float>::quiet_NaN();
    }
    grid_plane(grid, 0.0f, 0.0f);
    EXPECT_EQ(at(grid, 0, 0).u, 0.0f);
    EXPECT_EQ(at(grid, 0, 0).v, 0.0f);
    EXPECT_EQ(at(grid, 0, 1).u, 6.243902206420898f);
    // The step is 256 / 41, not 256 / 40, so the last column ends one step short of 256.
    EXPECT_EQ(at(grid, 0, 40).u, 249.75608825683594f);
    EXPECT_EQ(at(grid, 30, 0).u, 0.0f);
    EXPECT_EQ(at(grid, 30, 0).v, 247.74192810058594f);
    for (int i = 0; i < grid->rows; ++i) {
        for (int j = 0; j < grid->cols; ++j) {
            EXPECT_EQ(at(grid, i, j).v, at(grid, i, 0).v) << i << "," << j;
            EXPECT_EQ(at(grid, i, j).u, at(grid, 0, j).u) << i << "," << j;
        }
    }
    // The sum 1006.2439022064209 is rounded once, when stored.
    grid_plane(grid, 1000.0f, 0.0f);
    EXPECT_EQ(at(grid, 0, 1).u, 1006.243896484375f);
    EXPECT_EQ(at(grid, 0, 0).u, 1000.0f);
    grid_free(grid);
}

// Rows copy the top row's u two points at a time: odd and even widths, one column.
TEST(GridPlane, EveryPointFollowsTheFormulaOnOddAndEvenWidths)
{
    const int sizes[][2] = {{1, 3}, {2, 2}, {3, 1}, {41, 31}, {42, 32}};
    for (const auto& size : sizes) {
        Grid* grid = grid_create(8 * (size[0] - 1), 8 * (size[1] - 1));
        ASSERT_NE(grid, nullptr);
        grid_plane(grid, 1000.25f, -3.5f);
        // The step is rounded to float first and then multiplied in double, with one more rounding
        // on storing. Keeping the whole sum in one precision could change the last bit.
        const float step_u = float(256.0 / grid->cols), step_v = float(256.0 / grid->rows);
        for (int i = 0; i < grid->rows; ++i) {
            for (int j = 0; j < grid->cols; ++j) {
                EXPECT_EQ(at(grid, i, j).u, float(j * double(step_u) + 1000.25)) << i << "," << j;
                EXPECT_EQ(at(grid, i, j).v, float(i * double(step_v) - 3.5)) << i << "," << j;
            }
        }
        grid_free(grid);
    }
}

TEST(GridPlane, OnePointGridTakesTheOffsets)
{
    // Both sides shift to 0, which leaves one point at index 0, where the step has no effect.
    Grid* grid = grid_create(5, 3);
    ASSERT_NE(grid, nullptr);
    grid_plane(grid, 40000.5f, -7.25f);
    EXPECT_EQ(grid->points[0].u, 40000.5f);
    EXPECT_EQ(grid->points[0].v, -7.25f);
    grid_free(grid);
}

}  // namespace
