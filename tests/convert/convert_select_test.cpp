// Choice of line converter by the surface's bit count alone.
#include "common/kernels.h"
#include "display/convert/convert.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ConverterSelect, BitCountAloneChoosesTheConverter)
{
    const Kernels& active = active_kernels();
    EXPECT_EQ(converter_select(32, 0x00FF0000, 0x0000FF00, 0x000000FF), active.copy32);
    EXPECT_EQ(converter_select(24, 0, 0, 0), active.rgb24);
    EXPECT_EQ(converter_select(16, 0xF800, 0x07E0, 0x001F), active.rgb565);
    EXPECT_EQ(converter_select(15, 0x7C00, 0x03E0, 0x001F), active.rgb555);
    // A 16-bit surface with 5-5-5 masks still gets the 5-6-5 converter.
    EXPECT_EQ(converter_select(16, 0x7C00, 0x03E0, 0x001F), active.rgb565);
    for (std::uint32_t bits : {8u, 0u, 4u, 1u, 64u, 31u, 33u}) {
        EXPECT_EQ(converter_select(bits, 0x00FF0000, 0x0000FF00, 0x000000FF), nullptr) << bits;
    }
}

TEST(ConverterSelect, BytesPerPixel)
{
    const std::uint32_t table[][2] = {{32, 4}, {24, 3}, {16, 2}, {15, 2}, {8, 0}, {0, 0}, {64, 0}};
    for (const auto& row : table) EXPECT_EQ(converter_bytes_per_pixel(row[0]), row[1]) << row[0];
}

}  // namespace
