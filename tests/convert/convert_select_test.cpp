// Choice of line converter by the surface's pixel format: the bit count, and the masks
// where a 16-bit surface is 5-5-5.
#include "display/convert/convert.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ConverterSelect, PixelFormatChoosesTheConverter)
{
    const ConvertKernels& active = convert_kernels_for(simd_active());
    EXPECT_EQ(converter_select(32, 0x00FF0000, 0x0000FF00, 0x000000FF), active.copy32);
    EXPECT_EQ(converter_select(24, 0, 0, 0), active.rgb24);
    EXPECT_EQ(converter_select(16, 0xF800, 0x07E0, 0x001F), active.rgb565);
    EXPECT_EQ(converter_select(16, 0, 0, 0), active.rgb565);
    EXPECT_EQ(converter_select(15, 0x7C00, 0x03E0, 0x001F), active.rgb555);
    // A 16-bit surface with 5-5-5 masks is 5-5-5, as some drivers report those surfaces.
    EXPECT_EQ(converter_select(16, 0x7C00, 0x03E0, 0x001F), active.rgb555);
    for (std::uint32_t bits : {8u, 0u, 4u, 1u, 64u, 31u, 33u}) {
        EXPECT_EQ(converter_select(bits, 0x00FF0000, 0x0000FF00, 0x000000FF), nullptr) << bits;
    }
}

TEST(ConverterSelect, LayoutOfADescribedSurface)
{
    EXPECT_EQ(pixel_layout_for(16, 0x7C00, 0x03E0, 0x001F), PixelLayout::rgb555);
    EXPECT_EQ(pixel_layout_for(16, 0xF800, 0x07E0, 0x001F), PixelLayout::rgb565);
    EXPECT_EQ(pixel_layout_for(15, 0, 0, 0), PixelLayout::rgb555);
    EXPECT_EQ(pixel_layout_for(24, 0xFF0000, 0xFF00, 0xFF), PixelLayout::bgr24);
    EXPECT_EQ(pixel_layout_for(8, 0, 0, 0), PixelLayout::none);
    // The layout's own description names the 5-5-5 surface's bits as 15.
    EXPECT_EQ(pixel_format_of(pixel_layout_for(16, 0x7C00, 0x03E0, 0x001F)).bit_count, 15u);
}

TEST(ConverterSelect, BytesPerPixel)
{
    // 15 bits still occupy two whole bytes, so the size is not simply bits / 8, which would give
    // 1.
    const std::uint32_t table[][2] = {{32, 4}, {24, 3}, {16, 2}, {15, 2}, {8, 0}, {0, 0}, {64, 0}};
    for (const auto& row : table) EXPECT_EQ(converter_bytes_per_pixel(row[0]), row[1]) << row[0];
}

}  // namespace
