// The reference mapper's fixed-point conversion and block arithmetic against examples
// with known results, with a texture whose every texel names its own row and column.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "render/grid.h"
#include "render/map.h"
#include "render/map_versions.h"

namespace {

// The texel's index fills the low 16 bits and leaves this byte free. Row 3, column 64 is index 3 *
// 256 + 64 = 832, so that texel is 0xA5000340.
constexpr Pixel MARK = 0xA5000000u;  // top byte of every texel, to see it copied whole
// Its top byte differs from MARK's, so an unwritten pixel cannot pass for a texel.
constexpr Pixel CANARY = 0x5A5A5A5Au;

std::vector<Pixel> named_texture()
{
    std::vector<Pixel> texture(TEXTURE_SIZE * TEXTURE_SIZE);
    for (int k = 0; k < TEXTURE_SIZE * TEXTURE_SIZE; ++k) texture[k] = MARK | Pixel(k);
    return texture;
}

int row_of(Pixel p) { return int((p >> 8) & 255); }
int col_of(Pixel p) { return int(p & 255); }

// One block into an 8 x 8 canvas of pitch 8.
std::vector<Pixel> draw_block(GridPoint tl, GridPoint tr, GridPoint bl, GridPoint br)
{
    // Built on the first call and shared by later ones, as drawing only reads it.
    static const std::vector<Pixel> texture = named_texture();
    std::vector<Pixel> out(64, CANARY);
    map_block(out.data(), 8, 0, 0, &tl, &tr, &bl, &br, texture.data());
    return out;
}

TEST(ToFixed, TruncatesTowardZeroAndWrapsModuloTwoToTheThirtyTwo)
{
    // The value times 65536 is cut to an integer and its low 32 bits are kept as signed: 40000.5
    // gives 2621472768, less 2^32 is -1673494528. Just under 2^47 the product is 2^63 - 1024,
    // whose low bits give -1024. From 2^47 up it no longer fits a signed 64-bit integer, and the
    // result must be 0, as for infinities and NaN.
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double x;
        std::int32_t fixed;
    } cases[] = {
        {6.243902206420898, 409200},
        {8.258064270019531, 541200},
        {-0.3000001907348633, -19660},
        {-0.25, -16384},
        {-0.5 / 65536.0, 0},
        {0.75 / 65536.0, 0},
        {40000.5, -1673494528},
        {32767.5, 2147450880},
        {32773.5, -2147123200},
        {-40000.5, 1673494528},
        {0x1p47 - 1.0 / 64, -1024},
        {0x1p47, 0},
        {-0x1p47, 0},
        {1e30, 0},
        {inf, 0},
        {-inf, 0},
        {std::nan(""), 0},
        {inf - inf, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(to_fixed(c.x), c.fixed) << c.x;
}

TEST(MapBlock, PlainPlaneBlockReadsRowRColumnsZeroZeroOneTwoThreeThreeFourFive)
{
    const float su = 6.243902206420898f, sv = 8.258064270019531f;
    const std::vector<Pixel> out = draw_block({0, 0}, {su, 0}, {0, sv}, {su, sv});
    const int cols[8] = {0, 0, 1, 2, 3, 3, 4, 5};
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(out[r * 8 + k], MARK | Pixel(r << 8 | cols[k])) << r << "," << k;
        }
    }
}

TEST(MapBlock, SkewedBlockFirstTwoLines)
{
    const std::vector<Pixel> out =
        draw_block({5.0f, 2.5f}, {11.0f, 4.0f}, {4.7f, 10.75f}, {10.5f, 12.0f});
    const int expected[2][8][2] = {
        {{2, 5}, {2, 5}, {2, 6}, {3, 7}, {3, 8}, {3, 8}, {3, 9}, {3, 10}},
        {{3, 4}, {3, 5}, {3, 6}, {4, 7}, {4, 7}, {4, 8}, {4, 9}, {4, 10}},
    };
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(row_of(out[r * 8 + k]), expected[r][k][0]) << r << "," << k;
            EXPECT_EQ(col_of(out[r * 8 + k]), expected[r][k][1]) << r << "," << k;
        }
    }
}

// A left edge falling by 0.3 texels steps by -19660 >> 3 = -2458 per line. From
// 148277 (2 + 17205/65536) line 7 is at 148277 - 7 * 2458 = 131071, still column 1;
// a step of -2457 would reach 131078, column 2.
TEST(MapBlock, FallingEdgeStepRoundsTowardMinusInfinity)
{
    // 148277 fits a float's 24-bit significand and the divisor is a power of two, so top converts
    // back to exactly 148277.
    const float top = 148277.0f / 65536.0f;
    const float bottom = float(double(top) - 0.3);
    // Rounding bottom to float makes the fall slightly more than 0.3, so the premise of the worked
    // numbers is checked before drawing.
    ASSERT_EQ(to_fixed(double(bottom) - double(top)), -19660);
    const std::vector<Pixel> out = draw_block({top, 0}, {top, 0}, {bottom, 8}, {bottom, 8});
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(col_of(out[r * 8 + k]), r < 7 ? 2 : 1) << r << "," << k;
            EXPECT_EQ(row_of(out[r * 8 + k]), r) << r << "," << k;
        }
    }
}

// With equal corners the steps are zero and only conversion and wrapping remain. For u 40000.5 the
// texel is 40000 modulo 256 = 64; -0.25 converts to -16384, which the arithmetic shift takes to -1
// and the mask to column 255.
TEST(MapBlock, EqualCornersFillTheBlockWithTheTexelThatHoldsThem)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float u, v;
        int col, row;
    } cases[] = {
        {0.0f, 0.0f, 0, 0},       {40000.5f, 3.5f, 64, 3},   {-0.25f, -1.0f, 255, 255},
        {-1.5f, 300.0f, 254, 44}, {-40000.5f, 0.0f, 191, 0}, {1e30f, -1e30f, 0, 0},
        {inf, -inf, 0, 0},        {nan, 17.0f, 0, 17},
    };
    for (const auto& c : cases) {
        const GridPoint p{c.u, c.v};
        const std::vector<Pixel> out = draw_block(p, p, p, p);
        for (Pixel pixel : out) {
            ASSERT_EQ(pixel, MARK | Pixel(c.row << 8 | c.col)) << c.u << "," << c.v;
        }
    }
}

// Left u 32767.5 and right u 32773.5 convert to 2147450880 and -2147123200; their
// difference modulo 2^32 is 393216, so du = 49152 across the wrap.
TEST(MapBlock, BlockStraddlingTheFixedPointWrap)
{
    const std::vector<Pixel> out =
        draw_block({32767.5f, 0}, {32773.5f, 0}, {32767.5f, 8}, {32773.5f, 8});
    // Steps of 0.75 from 32767.5 reach 32768.25 at pixel 1, so the column goes from 255 to 0 just
    // where the fixed-point value changes sign.
    const int cols[8] = {255, 0, 1, 1, 2, 3, 4, 4};
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(out[r * 8 + k], MARK | Pixel(r << 8 | cols[k])) << r << "," << k;
        }
    }
}

TEST(GridMapScalar, FillsTheGridsAreaBlockByBlockAndNothingElse)
{
    const std::vector<Pixel> texture = named_texture();
    Grid* grid = grid_create(320, 240);
    ASSERT_NE(grid, nullptr);
    grid_plane(grid, 0.0f, 0.0f);
    // Both exceed the 320 x 240 grid, leaving 13 pixels on the right and 10 lines below that must
    // stay untouched. A pitch that is no multiple of 8 also exposes a mapper that steps lines by
    // the grid's width.
    const int pitch = 333, lines = 250;
    std::vector<Pixel> dst(pitch * lines, CANARY);
    grid_map_scalar(dst.data(), pitch, lines, grid, texture.data());
    for (int y = 0; y < lines; ++y) {
        for (int x = 0; x < pitch; ++x) {
            const Pixel p = dst[y * pitch + x];
            if (x >= 320 || y >= 240) {
                ASSERT_EQ(p, CANARY) << x << "," << y;
                continue;
            }
            // Block (i, j) starts at the plane's point (i, j): row 8i of the picture is
            // texture row to_fixed(i * 8.258064270019531) >> 16, and so on.
            if (x % 8 == 0 && y % 8 == 0) {
                const GridPoint& corner = grid->points[(y / 8) * grid->cols + x / 8];
                // The shift binds tighter than the mask, so the whole texel number is taken first
                // and then wrapped to 0..255.
                EXPECT_EQ(p, texture[(to_fixed(corner.v) >> 16 & 255) * 256 +
                                     (to_fixed(corner.u) >> 16 & 255)]);
            }
            // Pixels inside a block are checked only for the mark, which shows that they were
            // written with a whole texel; the exact texel is compared at block corners.
            ASSERT_EQ(p & 0xFF000000u, MARK) << x << "," << y;
        }
    }
    grid_free(grid);
}

}  // namespace
