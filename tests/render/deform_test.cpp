// The deformers' example points, and their reused results (per-column sines shared with
// the rows, one ripple factor per squared distance) in every kernel version against the
// formulas evaluated point by point, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "app/frame/frame_kernels.h"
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
            const double scale =
                (std::cos(dist * double(freq) - double(phase)) + 1.0) * double(amp);
            p.u = float(double(p.u) + scale * dx);
            p.v = float(double(p.v) + scale * dy);
        }
    }
}

// Every kernel version the processor runs, and the public functions as the program
// calls them.
struct Deformers {
    const char* name;
    void (*wave)(const DeformKernels*, Grid*, float, float, float, float, float);
    void (*ripple)(const DeformKernels*, Grid*, float, float, float);
    const DeformKernels* kernels;
};

std::vector<Deformers> every_version()
{
    const DeformKernels* scalar = kernels_for(SimdLevel::scalar).deform;
    const DeformKernels* sse2 = kernels_for(SimdLevel::sse2).deform;
    const auto wave_with = [](const DeformKernels* k, Grid* g, float fx, float fy, float px,
                              float py, float amp) { grid_wave_with(*k, g, fx, fy, px, py, amp); };
    const auto ripple_with = [](const DeformKernels* k, Grid* g, float f, float p, float amp) {
        grid_ripple_with(*k, g, f, p, amp);
    };
    std::vector<Deformers> versions = {
        {"public",
         [](const DeformKernels*, Grid* g, float fx, float fy, float px, float py,
            float amp) { grid_wave(g, fx, fy, px, py, amp); },
         [](const DeformKernels*, Grid* g, float f, float p, float amp) {
        grid_ripple(g, f, p, amp);
         },
         nullptr},
        {"scalar", wave_with, ripple_with, scalar}};
    if (kernels_for(SimdLevel::sse2).level == SimdLevel::sse2)
        versions.push_back({"sse2", wave_with, ripple_with, sse2});
    return versions;
}

struct Args {
    float w[5];  // freq_x, freq_y, phase_x, phase_y, amp
    float r[3];  // freq, phase, amp
};

// Lays the same plane in two grids, deforms one with the version and the other with the
// point-by-point formulas, and compares every stored bit.
void expect_same_bits(const Deformers& d, int cols, int rows, float offset, const Args& a,
                      const char* what)
{
    Grid* fast = zero_grid(cols, rows);
    Grid* direct = zero_grid(cols, rows);
    ASSERT_TRUE(fast && direct);
    grid_plane(fast, offset, -offset);
    grid_plane(direct, offset, -offset);
    d.wave(d.kernels, fast, a.w[0], a.w[1], a.w[2], a.w[3], a.w[4]);
    wave_direct(direct, a.w[0], a.w[1], a.w[2], a.w[3], a.w[4]);
    d.ripple(d.kernels, fast, a.r[0], a.r[1], a.r[2]);
    ripple_direct(direct, a.r[0], a.r[1], a.r[2]);
    EXPECT_EQ(std::memcmp(fast->points, direct->points, sizeof(GridPoint) * cols * rows), 0)
        << d.name << " " << cols << " x " << rows << " " << what;
    grid_free(fast);
    grid_free(direct);
}

// Sizes around every bound: one-point rows and columns, both parities, several windows of
// shared sums (161 x 121, 300 x 300), the benchmark's grids, 1024 points (the last side that
// shares sums) and past it (mirror images only; wave columns in two slices), and grids
// taller than wide, where the wave's shared terms run out before the rows do.
TEST(GridDeformers, EveryVersionMatchesThePointByPointFormulas)
{
    const int sizes[][2] = {{1, 1},     {1, 9},     {9, 1},     {2, 2},    {41, 31},  {42, 32},
                            {48, 48},   {49, 3},    {3, 49},    {257, 2},  {80, 70},  {81, 61},
                            {161, 121}, {300, 300}, {321, 241}, {1024, 3}, {1025, 2}, {3, 1030}};
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> arg(-3.0f, 3.0f);
    for (const Deformers& d : every_version()) {
        for (const auto& size : sizes) {
            for (int round = 0; round < 3; ++round) {
                const float offset = round == 2 ? 1e6f : arg(rng) * 100.0f;
                Args a = {{arg(rng), arg(rng), arg(rng), arg(rng), arg(rng) * 20.0f},
                          {arg(rng), arg(rng), arg(rng) * 5.0f}};
                if (round == 1) {  // the frame's case: one frequency and phase for both terms
                    a.w[1] = a.w[0];
                    a.w[3] = a.w[2];
                }
                expect_same_bits(d, size[0], size[1], offset, a, round == 1 ? "shared" : "");
            }
        }
    }
}

// +0 and -0 compare equal but are different floats: the row term may only reuse a
// column's sine when the bits agree. With a frequency of -0 and a phase of -0 the row
// terms are -0 and leave a -0 coordinate as it is; +0 would turn it into +0.
TEST(GridDeformers, SignedZeroArgumentsKeepTheirSigns)
{
    const float z = 0.0f, m = -0.0f;
    const Args cases[] = {{{z, m, m, m, 1.0f}, {z, m, 1.0f}},
                          {{m, z, m, m, 1.0f}, {m, z, -1.0f}},
                          {{z, z, z, m, 2.0f}, {z, z, 0.0f}},
                          {{m, m, z, z, m}, {m, m, m}}};
    for (const Deformers& d : every_version()) {
        for (const Args& a : cases) {
            Grid* fast = zero_grid(6, 5);
            Grid* direct = zero_grid(6, 5);
            ASSERT_TRUE(fast && direct);
            for (int k = 0; k < 30; ++k) fast->points[k] = direct->points[k] = {m, m};
            d.wave(d.kernels, fast, a.w[0], a.w[1], a.w[2], a.w[3], a.w[4]);
            wave_direct(direct, a.w[0], a.w[1], a.w[2], a.w[3], a.w[4]);
            d.ripple(d.kernels, fast, a.r[0], a.r[1], a.r[2]);
            ripple_direct(direct, a.r[0], a.r[1], a.r[2]);
            EXPECT_EQ(std::memcmp(fast->points, direct->points, sizeof(GridPoint) * 30), 0)
                << d.name << " wave " << a.w[0] << " " << a.w[1];
            grid_free(fast);
            grid_free(direct);
        }
    }
}

}  // namespace
