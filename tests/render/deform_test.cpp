// The deformers' example points, and their reused results (per-column sines, mirrored
// ripple factors) against the formulas evaluated point by point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "render/deform.h"
#include "render/grid.h"

namespace {

struct Expected {
    int i, j;
    float u, v;
};

Grid* zero_grid(int cols, int rows)
{
    Grid* grid = grid_create(8 * (cols - 1), 8 * (rows - 1));
    if (grid) std::memset(grid->points, 0, sizeof(GridPoint) * cols * rows);
    return grid;
}

void expect_points(const Grid* grid, const std::vector<Expected>& cases)
{
    for (const Expected& e : cases) {
        const GridPoint& p = grid->points[e.i * grid->cols + e.j];
        EXPECT_EQ(p.u, e.u) << "point " << e.i << "," << e.j;
        EXPECT_EQ(p.v, e.v) << "point " << e.i << "," << e.j;
    }
}

TEST(GridWave, ExamplePoints)
{
    Grid* grid = zero_grid(41, 31);
    ASSERT_NE(grid, nullptr);
    grid_wave(grid, 0.3f, 0.3f, 0.0f, 0.0f, 30.0f);
    expect_points(grid, {{0, 0, 0.0f, 0.0f},
                         {1, 0, 8.865606307983398f, 0.0f},
                         {1, 2, 8.865606307983398f, 16.93927574157715f},
                         {5, 10, 29.924850463867188f, 4.2335968017578125f}});
    grid_free(grid);
}

TEST(GridRipple, ExamplePointsAroundTheCentreTwentyPointFiveFifteenPointFive)
{
    Grid* grid = zero_grid(41, 31);
    ASSERT_NE(grid, nullptr);
    grid_ripple(grid, 0.2f, 0.0f, 8.0f);
    expect_points(grid, {{0, 0, -232.0163116455078f, -175.42697143554688f},
                         {15, 20, -7.960066795349121f, -7.960066795349121f},
                         {16, 21, 7.960066795349121f, 7.960066795349121f}});
    grid_free(grid);
}

TEST(GridDeformers, ZeroAmplitudeAndTheEvenGridsCentreLeaveValuesAlone)
{
    Grid* grid = grid_create(328, 248);  // 42 x 32: point (16, 21) is the centre
    ASSERT_NE(grid, nullptr);
    grid_plane(grid, 40000.5f, -123.25f);
    std::vector<GridPoint> before(grid->points, grid->points + 42 * 32);
    grid_wave(grid, 0.3f, 0.7f, 1.0f, 2.0f, 0.0f);
    grid_ripple(grid, 0.2f, 0.5f, 0.0f);
    for (int k = 0; k < 42 * 32; ++k) {
        EXPECT_EQ(grid->points[k].u, before[k].u) << k;
        EXPECT_EQ(grid->points[k].v, before[k].v) << k;
    }
    grid_ripple(grid, 0.2f, 0.5f, 8.0f);
    EXPECT_EQ(grid->points[16 * 42 + 21].u, before[16 * 42 + 21].u);
    EXPECT_EQ(grid->points[16 * 42 + 21].v, before[16 * 42 + 21].v);
    grid_free(grid);
}

// The formulas, one point at a time, with no reuse.
void wave_direct(Grid* g, float fx, float fy, float px, float py, float amp)
{
    for (int i = 0; i < g->rows; ++i) {
        for (int j = 0; j < g->cols; ++j) {
            GridPoint& p = g->points[i * g->cols + j];
            const double row = double(amp) * std::sin(double(i) * double(fy) + double(py));
            const double col = double(amp) * std::sin(double(j) * double(fx) + double(px));
            p.u = float(double(p.u) + row);
            p.v = float(double(p.v) + col);
        }
    }
}

void ripple_direct(Grid* g, float freq, float phase, float amp)
{
    const double cx = float(g->cols * 0.5), cy = float(g->rows * 0.5);
    for (int i = 0; i < g->rows; ++i) {
        for (int j = 0; j < g->cols; ++j) {
            GridPoint& p = g->points[i * g->cols + j];
            const double dx = j - cx, dy = i - cy;
            const double dist = std::sqrt(dx * dx + dy * dy);
            const double scale = (std::cos(dist * double(freq) - double(phase)) + 1.0) * double(amp);
            p.u = float(double(p.u) + scale * dx);
            p.v = float(double(p.v) + scale * dy);
        }
    }
}

TEST(GridDeformers, ReusedResultsMatchThePointByPointFormulas)
{
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> arg(-3.0f, 3.0f);
    const int sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {41, 31}, {42, 32}, {48, 48},
                            {49, 3}, {3, 49}, {257, 2}, {80, 70}};
    for (const auto& size : sizes) {
        const int cols = size[0], rows = size[1];
        Grid* fast = zero_grid(cols, rows);
        Grid* direct = zero_grid(cols, rows);
        ASSERT_TRUE(fast && direct);
        for (int round = 0; round < 3; ++round) {
            const float offset = round == 2 ? 1e6f : arg(rng) * 100.0f;
            grid_plane(fast, offset, -offset);
            grid_plane(direct, offset, -offset);
            const float w[5] = {arg(rng), arg(rng), arg(rng), arg(rng), arg(rng) * 20.0f};
            const float r[3] = {arg(rng), arg(rng), arg(rng) * 5.0f};
            grid_wave(fast, w[0], w[1], w[2], w[3], w[4]);
            wave_direct(direct, w[0], w[1], w[2], w[3], w[4]);
            grid_ripple(fast, r[0], r[1], r[2]);
            ripple_direct(direct, r[0], r[1], r[2]);
            ASSERT_EQ(std::memcmp(fast->points, direct->points, sizeof(GridPoint) * cols * rows), 0)
                << cols << " x " << rows << " round " << round;
        }
        grid_free(fast);
        grid_free(direct);
    }
}

}  // namespace
