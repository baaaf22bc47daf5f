// Choice of line converter by bit count, per level, and the dispatching converters.
#include "display/convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

TEST(ConverterSelect, BitCountAloneChoosesTheConverter)
{
    const LineConverter copy32 = converter_select(32, 0x00FF0000, 0x0000FF00, 0x000000FF);
    EXPECT_NE(copy32, nullptr);
    EXPECT_EQ(copy32, converter_select_for(simd_active(), 32));
    EXPECT_EQ(converter_select(24, 0, 0, 0), converter_select_for(simd_active(), 24));
    EXPECT_EQ(converter_select(16, 0xF800, 0x07E0, 0x001F), converter_select_for(simd_active(), 16));
    EXPECT_EQ(converter_select(15, 0x7C00, 0x03E0, 0x001F), converter_select_for(simd_active(), 15));
    // A 16-bit surface with 5-5-5 masks still gets the 5-6-5 converter.
    EXPECT_EQ(converter_select(16, 0x7C00, 0x03E0, 0x001F), converter_select_for(simd_active(), 16));
    for (std::uint32_t bits : {8u, 0u, 4u, 1u, 64u, 31u, 33u}) {
        EXPECT_EQ(converter_select(bits, 0x00FF0000, 0x0000FF00, 0x000000FF), nullptr) << bits;
    }
}

struct LevelTable {
    SimdLevel level;
    LineConverter copy32, rgb24, rgb565, rgb555;
};

TEST(ConverterSelect, EachLevelGivesItsOwnVersions)
{
    const LevelTable tables[] = {
        {SimdLevel::scalar, convert_copy32_scalar, convert_rgb24_scalar, convert_rgb565_scalar,
         convert_rgb555_scalar},
        {SimdLevel::sse2, convert_copy32_sse2, convert_rgb24_sse2, convert_rgb565_sse2, convert_rgb555_sse2},
        {SimdLevel::avx2, convert_copy32_avx2, convert_rgb24_avx2, convert_rgb565_avx2, convert_rgb555_avx2},
    };
    for (const LevelTable& t : tables) {
        if (static_cast<int>(t.level) > static_cast<int>(simd_supported())) {
            EXPECT_EQ(converter_select_for(t.level, 32), nullptr) << simd_name(t.level);
            continue;
        }
        EXPECT_EQ(converter_select_for(t.level, 32), t.copy32) << simd_name(t.level);
        EXPECT_EQ(converter_select_for(t.level, 24), t.rgb24) << simd_name(t.level);
        EXPECT_EQ(converter_select_for(t.level, 16), t.rgb565) << simd_name(t.level);
        EXPECT_EQ(converter_select_for(t.level, 15), t.rgb555) << simd_name(t.level);
        EXPECT_EQ(converter_select_for(t.level, 8), nullptr) << simd_name(t.level);
    }
}

TEST(ConverterSelect, BytesPerPixel)
{
    const std::uint32_t table[][2] = {{32, 4}, {24, 3}, {16, 2}, {15, 2}, {8, 0}, {0, 0}, {64, 0}};
    for (const auto& row : table) EXPECT_EQ(converter_bytes_per_pixel(row[0]), row[1]) << row[0];
}

// The public converters, through the active level, on a whole 320-pixel line.
TEST(ConverterSelect, PublicConvertersMatchTheReference)
{
    std::mt19937 rng(5);
    std::vector<Pixel> src(320);
    for (Pixel& p : src) p = rng();
    const struct {
        LineConverter pub, ref;
    } pairs[] = {{convert_copy32, convert_copy32_scalar},
                 {convert_rgb24, convert_rgb24_scalar},
                 {convert_rgb565, convert_rgb565_scalar},
                 {convert_rgb555, convert_rgb555_scalar}};
    for (const auto& pair : pairs) {
        std::vector<std::uint8_t> got(1280 + 16, 0x5A), want(1280 + 16, 0x5A);
        pair.pub(got.data(), src.data(), 1280);
        pair.ref(want.data(), src.data(), 1280);
        EXPECT_EQ(got, want);
    }
}

}  // namespace
