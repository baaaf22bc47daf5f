// Every mapper version (SSE2, AVX2 and the dispatched grid_map) against the scalar
// reference: random grids and textures, pitches wider than the grid with canaries around
// the drawn area, and coordinates that are huge, infinite or not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/frame/frame_kernels.h"
#include "render/deform.h"
#include "render/grid.h"
#include "render/map.h"
#include "render/map_versions.h"

namespace {

// Each test shapes a grid of points and hands it to the fixture's expect_same, which draws it with
// grid_map_scalar and then with the runnable entries of VERSIONS. All draws start from equal
// canary-filled buffers and whole buffers are compared, so a wrong pixel and a stray write both
// fail. The reference's own margins are checked first, because a stray write that both sides made
// would otherwise compare equal. Texture and grids come from one generator with a fixed seed, so
// each test starts from the same sequence.
constexpr Pixel CANARY = 0xC0FFEE11u;

struct Version {
    const char* name;
    GridMapFn fn;
    SimdLevel needs;
};

const Version VERSIONS[] = {
    {"sse2", kernels_for(SimdLevel::sse2).map, SimdLevel::sse2},
    {"avx2", kernels_for(SimdLevel::avx2).map, SimdLevel::avx2},
    {"dispatched", grid_map, SimdLevel::scalar},
};

// A version counts only when kernels_for returns a table of the very level asked for; with any
// other level, its map would be tested under the wrong name.
bool runnable(const Version& v) { return kernels_for(v.needs).level == v.needs; }

class MapVersions : public ::testing::Test {
protected:
    std::mt19937 rng{77031};
    std::vector<Pixel> texture = std::vector<Pixel>(TEXTURE_SIZE * TEXTURE_SIZE);

    void SetUp() override
    {
        // Uses up the first numbers of rng, so a change of the texture's size also changes the
        // grids that the tests draw afterwards.
        for (Pixel& p : texture) p = static_cast<Pixel>(rng());
    }

    // Draws grid with the reference and every version into canary-filled destinations
    // with room to spare on the right and below; all must agree byte for byte.
    void expect_same(const Grid* grid, int extra_pitch, const std::string& what)
    {
        // Neighbouring points are 8 pixels apart, so 41 columns give 320 pixels, and a single
        // column gives nothing to draw.
        const int width = grid->cols > 1 ? 8 * (grid->cols - 1) : 0;
        // The three spare lines are part of the height passed to the mappers, which must therefore
        // stop where the grid ends: 31 rows draw 240 of 243 lines.
        const int lines = (grid->rows > 1 ? 8 * (grid->rows - 1) : 0) + 3;
        const int pitch = width + extra_pitch;
        // The extra element keeps the buffer from being empty when the pitch is 0, as with one
        // column and no extra pitch.
        std::vector<Pixel> want(std::size_t(pitch) * lines + 1, CANARY);
        grid_map_scalar(want.data(), pitch, lines, grid, texture.data());
        for (int y = 0; y < lines; ++y) {
            for (int x = width; x < pitch; ++x) ASSERT_EQ(want[y * pitch + x], CANARY) << what;
        }
        for (int y = lines - 3; y < lines; ++y) {
            for (int x = 0; x < pitch; ++x) ASSERT_EQ(want[y * pitch + x], CANARY) << what;
        }
        for (const Version& v : VERSIONS) {
            if (!runnable(v)) continue;
            std::vector<Pixel> got(want.size(), CANARY);
            v.fn(got.data(), pitch, lines, grid, texture.data());
            // A failure returns from this function only; the calling test goes on and still frees
            // its grid.
            ASSERT_EQ(got, want) << v.name << ": " << what;
        }
    }
};

TEST_F(MapVersions, RandomPlanesAndDeformationsOnEveryGridShape)
{
    // Columns of points: 65, 130 and 321 take the wide mappers' span loop past one span of
    // 64 points, with a remainder after it.
    const int sizes[][2] = {{1, 1}, {1, 7},  {7, 1},  {2, 2},   {41, 31}, {42, 32},
                            {3, 9}, {17, 2}, {65, 5}, {130, 3}, {321, 2}};
    // 32767.5 and 40000.5 lie on either side of 32768, and -3e9 is below the smallest 32-bit
    // integer.
    const float offsets[] = {0.0f, 1e6f, 40000.5f, -40000.5f, 32767.5f, -3e9f};
    std::uniform_real_distribution<float> arg(-2.0f, 2.0f);
    std::uniform_int_distribution<int> extra(0, 13);
    for (const auto& size : sizes) {
        Grid* grid = grid_create(8 * (size[0] - 1), 8 * (size[1] - 1));
        ASSERT_NE(grid, nullptr);
        for (float offset : offsets) {
            grid_plane(grid, offset, -offset * 0.5f + arg(rng));
            grid_wave(grid, arg(rng), arg(rng), arg(rng), arg(rng), arg(rng) * 40.0f);
            grid_ripple(grid, arg(rng), arg(rng), arg(rng) * 10.0f);
            expect_same(grid, extra(rng),
                        std::to_string(size[0]) + "x" + std::to_string(size[1]) + " offset " +
                            std::to_string(offset));
        }
        grid_free(grid);
    }
}

TEST_F(MapVersions, UnboundedRandomCoordinates)
{
    Grid* grid = grid_create(320, 240);
    ASSERT_NE(grid, nullptr);
    std::uniform_real_distribution<float> near(-300.0f, 300.0f);
    std::uniform_real_distribution<float> exponent(0.0f, 40.0f);
    for (int round = 0; round < 20; ++round) {
        for (int k = 0; k < grid->cols * grid->rows; ++k) {
            // Each point gets its own scale from 1 to about 2^40, so neighbours can differ by many
            // orders of magnitude, up to about 3.3e14.
            const float scale = std::pow(2.0f, exponent(rng));
            grid->points[k] = {near(rng) * scale, near(rng) * scale};
        }
        expect_same(grid, round % 5, "round " + std::to_string(round));
    }
    grid_free(grid);
}

TEST_F(MapVersions, EdgeDifferencesAroundTheShortConversionLimit)
{
    // The fast versions convert an edge's float difference with a short path below 32768
    // texels and an exact one from there on; differences on either side of the limit.
    const float deltas[] = {32768.0f,
                            -32768.0f,
                            32767.998046875f,
                            -32767.998046875f,
                            32768.00390625f,
                            -32768.00390625f,
                            1e-30f,
                            -1e30f,
                            0.0f};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(deltas)) - 1);
    std::uniform_int_distribution<int> small(-64, 64);
    Grid* grid = grid_create(64, 48);
    ASSERT_NE(grid, nullptr);
    for (int round = 0; round < 12; ++round) {
        for (int j = 0; j < grid->cols; ++j) {
            grid->points[j] = {0.5f * small(rng), 0.25f * small(rng)};
        }
        for (int i = 1; i < grid->rows; ++i) {
            for (int j = 0; j < grid->cols; ++j) {
                const GridPoint above = grid->points[(i - 1) * grid->cols + j];
                // The sum is rounded to float, so the difference between two rows may not be
                // exactly the delta. After -1e30 the smaller deltas vanish in the rounding for the
                // rest of that column.
                grid->points[i * grid->cols + j] = {above.u + deltas[pick(rng)],
                                                    above.v + deltas[pick(rng)]};
            }
        }
        expect_same(grid, round % 3, "round " + std::to_string(round));
    }
    grid_free(grid);
}

TEST_F(MapVersions, InfinityNanAndHugeCornersDrawLikeTheReference)
{
    const float special[] = {std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::max(),
                             1.4073749e14f,  // about 2^47: products near 2^63
                             -1.4073749e14f};
    Grid* grid = grid_create(64, 48);
    ASSERT_NE(grid, nullptr);
    // The bounds are the indices of special's six entries and must change with that table.
    std::uniform_int_distribution<int> pick(0, 5);
    for (int round = 0; round < 8; ++round) {
        grid_plane(grid, 12.5f * round, -3.0f * round);
        // Round 0 changes every point and round 7 every eighth; odd rounds replace u and even ones
        // v, leaving the point's other coordinate as the plane set it.
        for (int k = 0; k < grid->cols * grid->rows; k += 1 + round) {
            (round % 2 ? grid->points[k].u : grid->points[k].v) = special[pick(rng)];
        }
        expect_same(grid, 3, "round " + std::to_string(round));
    }
    grid_free(grid);
}

}  // namespace
