// The line converters at every level the processor runs: examples with known results, the 16-bit
// packings over every colour, exact line lengths, and random lines against the
// scalar reference with canaries around the destination.
#include "display/convert/convert.h"
#include "app/frame/frame_kernels.h"
#include "support/biased_pixels.h"
#include "support/guarded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Converts lines of pixels with each level's converters and checks both the bytes written and the
// bytes around them. A format record picks the same entry from the tested table and from the
// scalar one, and the fixture skips levels that the processor lacks. Destinations are guarded
// lines, so a stray write changes a canary. Fixed examples and a per-channel formula give expected
// values that do not depend on any converter, while the random lines rely on the scalar output.
constexpr std::uint8_t kCanary = 0xA5;
// 40 bytes exceed one 32-byte AVX2 store, so a whole store too many at the end of a line still
// lands among the canaries.
constexpr std::uint32_t kGuard = 40;  // canary bytes on each side of a line

struct Format {
    const char* name;
    // A pointer to member names the entry without tying it to a table, so one record serves the
    // tested level and the reference.
    LineConverter Kernels::*entry;
    std::uint32_t bytes_per_pixel;
    std::uint32_t pixels_per_block;  // the copy takes whole blocks of 8 pixels only
};
const Format kFormats[] = {{"copy32", &Kernels::copy32, 4, 8},
                           {"rgb24", &Kernels::rgb24, 3, 1},
                           {"rgb565", &Kernels::rgb565, 2, 1},
                           {"rgb555", &Kernels::rgb555, 2, 1},
                           {"rgba", &Kernels::rgba, 4, 1}};

// At the scalar level this is the function under test itself, so there the examples and the
// per-channel rule do the real checking.
LineConverter reference_for(const Format& f) { return kernels_for(SimdLevel::scalar).*f.entry; }

// A destination line of n_bytes among canary bytes, starting off bytes in.
struct GuardedLine : Guarded<std::uint8_t> {
    GuardedLine(std::uint32_t n_bytes, std::uint32_t off, std::uint8_t canary_value = kCanary)
        : Guarded<std::uint8_t>(n_bytes, off, canary_value, kGuard)
    {
    }
    // The little-endian 16-bit word of pixel i.
    std::uint32_t word16(std::uint32_t i) const
    {
        // Both bytes are promoted to int before the shift, so the high one is not cut off: bytes
        // 08 FC give 0xFC08.
        return buffer[offset + 2 * i] | buffer[offset + 2 * i + 1] << 8;
    }
};

class ConvertLevel : public testing::TestWithParam<SimdLevel> {
protected:
    void SetUp() override
    {
        // kernels_for returns a lower table for an unsupported level. Without the skip, that lower
        // level would be tested again under the wrong name.
        if (kernels_for(GetParam()).level != GetParam()) {
            GTEST_SKIP() << simd_name(GetParam()) << " not supported here";
        }
    }
    LineConverter converter(std::uint32_t bit_count) const
    {
        return kernels_converter(kernels_for(GetParam()), bit_count);
    }
    // Selects through the record because rgba has no bit count by which kernels_converter could
    // find it.
    LineConverter converter(const Format& f) const { return kernels_for(GetParam()).*f.entry; }
};

struct Example {
    Pixel p;
    std::uint32_t rgb565, rgb555;
    std::array<std::uint8_t, 3> rgb24;
    std::array<std::uint8_t, 4> rgba;
};

// For 0x00FF8040 the 5-6-5 channels are 31, 32 and 8, giving 0xF800 + 0x0400 + 0x0008 = 0xFC08; in
// 5-5-5 green becomes 16, giving 0x7E08. 0x00080408 holds the smallest channel values that reach a
// 5-6-5 bit, and 0x00070307, one less in each, must give 0, which proves truncation and not
// rounding.
const Example kExamples[] = {
    {0x00FF8040, 0xFC08, 0x7E08, {0x40, 0x80, 0xFF}, {0xFF, 0x80, 0x40, 0xFF}},
    {0x00112233, 0x1106, 0x0886, {0x33, 0x22, 0x11}, {0x11, 0x22, 0x33, 0xFF}},
    {0x00080408, 0x0821, 0x0401, {0x08, 0x04, 0x08}, {0x08, 0x04, 0x08, 0xFF}},
    {0x00070307, 0x0000, 0x0000, {0x07, 0x03, 0x07}, {0x07, 0x03, 0x07, 0xFF}},
    {0x00FF0000, 0xF800, 0x7C00, {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0x00, 0xFF}},
    {0x0000FF00, 0x07E0, 0x03E0, {0x00, 0xFF, 0x00}, {0x00, 0xFF, 0x00, 0xFF}},
    {0x000000FF, 0x001F, 0x001F, {0xFF, 0x00, 0x00}, {0x00, 0x00, 0xFF, 0xFF}},
    {0xFFFFFFFF, 0xFFFF, 0x7FFF, {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}},
    {0xFF000000, 0x0000, 0x0000, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0xFF}},
};
constexpr std::uint32_t kExampleCount = sizeof kExamples / sizeof kExamples[0];

// A 45-pixel line cycling through the examples, so vector bodies and tails see each.
TEST_P(ConvertLevel, KnownResults)
{
    // 45 pixels repeat the nine examples five times. The length is not a multiple of 8, so copy32
    // has its own test.
    constexpr std::uint32_t n = 45;
    std::vector<Pixel> src(n);
    for (std::uint32_t i = 0; i < n; ++i) src[i] = kExamples[i % kExampleCount].p;

    GuardedLine w565(2 * n, 1), w555(2 * n, 1), w24(3 * n, 1), wrgba(4 * n, 1);
    converter(16)(w565.data(), src.data(), 4 * n);
    converter(15)(w555.data(), src.data(), 4 * n);
    converter(24)(w24.data(), src.data(), 4 * n);
    kernels_for(GetParam()).rgba(wrgba.data(), src.data(), 4 * n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const Example& e = kExamples[i % kExampleCount];
        EXPECT_EQ(w565.word16(i), e.rgb565) << std::hex << e.p;
        EXPECT_EQ(w555.word16(i), e.rgb555) << std::hex << e.p;
        for (std::uint32_t k = 0; k < 3; ++k)
            EXPECT_EQ(w24.data()[3 * i + k], e.rgb24[k]) << std::hex << e.p;
        for (std::uint32_t k = 0; k < 4; ++k)
            EXPECT_EQ(wrgba.data()[4 * i + k], e.rgba[k]) << std::hex << e.p;
    }
    EXPECT_EQ(w565.changed_outside() + w555.changed_outside() + w24.changed_outside() +
                  wrgba.changed_outside(),
              0u);
}

// All 32 bits go through, bits 24-31 included.
TEST_P(ConvertLevel, Copy32PassesEveryBit)
{
    std::vector<Pixel> src(64);
    for (std::uint32_t i = 0; i < 64; ++i) src[i] = 0xFF000000u ^ (i * 0x01030507u);
    GuardedLine out(256, 0);
    converter(32)(out.data(), src.data(), 256);
    for (std::uint32_t i = 0; i < 64; ++i) {
        Pixel got = 0;
        for (std::uint32_t k = 0; k < 4; ++k)
            got |= static_cast<Pixel>(out.data()[4 * i + k]) << (8 * k);
        EXPECT_EQ(got, src[i]);
    }
}

// Every colour of 2^24, with varying junk in bits 24-31, against the per-channel rule:
// each channel keeps its top bits.
TEST_P(ConvertLevel, SixteenBitPackingsOverEveryColour)
{
    // 4096 lines of 4096 pixels make exactly 2^24 colours, so base never steps past the last one.
    constexpr std::uint32_t kLine = 4096;
    std::vector<Pixel> src(kLine);
    std::vector<std::uint8_t> w565(2 * kLine), w555(2 * kLine);
    const LineConverter to565 = converter(16), to555 = converter(15);
    for (std::uint32_t base = 0; base < (1u << 24); base += kLine) {
        // The shift keeps only the low byte of the product and puts it above the colour: colour 1
        // becomes 0x9D000001 and colour 2 becomes 0x3A000002. Junk leaking into a channel would
        // break the comparison.
        for (std::uint32_t i = 0; i < kLine; ++i) src[i] = (base + i) | ((base + i) * 0x9Du) << 24;
        to565(w565.data(), src.data(), 4 * kLine);
        to555(w555.data(), src.data(), 4 * kLine);
        for (std::uint32_t i = 0; i < kLine; ++i) {
            const std::uint32_t r = (src[i] >> 16) & 0xFF, g = (src[i] >> 8) & 0xFF,
                                b = src[i] & 0xFF;
            const std::uint32_t got565 = w565[2 * i] | w565[2 * i + 1] << 8;
            const std::uint32_t got555 = w555[2 * i] | w555[2 * i + 1] << 8;
            ASSERT_EQ(got565, (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)) << std::hex << src[i];
            ASSERT_EQ(got555, (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)) << std::hex << src[i];
        }
    }
}

// The display's 320-pixel line: exactly 1280 / 960 / 640 / 640 / 1280 bytes written. Run over
// two different canaries, a byte left unwritten would differ between the two runs.
TEST_P(ConvertLevel, FullLineWritesExactlyItsBytes)
{
    std::mt19937 rng(320);
    std::vector<Pixel> src(320);
    for (Pixel& p : src) p = biased_pixel(rng);
    for (const Format& f : kFormats) {
        const std::uint32_t bytes = 320 * f.bytes_per_pixel;
        // want shares the 0x00 fill with over_zero, so those two buffers can be compared whole.
        // over_ones has other guard bytes, so only its line is compared.
        GuardedLine over_zero(bytes, 0, 0x00), over_ones(bytes, 0, 0xFF), want(bytes, 0, 0x00);
        converter(f)(over_zero.data(), src.data(), 1280);
        converter(f)(over_ones.data(), src.data(), 1280);
        reference_for(f)(want.data(), src.data(), 1280);
        EXPECT_EQ(over_zero.buffer, want.buffer) << f.name;
        EXPECT_TRUE(std::equal(over_zero.data(), over_zero.data() + bytes, over_ones.data()))
            << f.name;
        EXPECT_EQ(over_zero.changed_outside() + over_ones.changed_outside(), 0u) << f.name;
    }
}

// Lines of 0 to 67 pixels, destinations 0..3 bytes off alignment, sources 0..3 pixels
// off, against the reference; copy32 only at its whole 8-pixel blocks.
TEST_P(ConvertLevel, MatchesReferenceOnRandomLines)
{
    std::mt19937 rng(4242);
    for (const Format& f : kFormats) {
        const LineConverter fast = converter(f), ref = reference_for(f);
        for (std::uint32_t n = 0; n <= 67; ++n) {
            if (n % f.pixels_per_block != 0) continue;
            for (std::uint32_t dst_off = 0; dst_off < 4; ++dst_off) {
                for (std::uint32_t src_off = 0; src_off < 4; ++src_off) {
                    // The four spare pixels keep every source offset inside the buffer, even for a
                    // line of 0 pixels. They are random too, so a converter that takes in a pixel
                    // outside its line is likely to show.
                    std::vector<Pixel> src_buffer(n + 4);
                    for (Pixel& p : src_buffer) p = biased_pixel(rng);
                    const Pixel* src = src_buffer.data() + src_off;
                    GuardedLine got(n * f.bytes_per_pixel, dst_off),
                        want(n * f.bytes_per_pixel, dst_off);
                    fast(got.data(), src, 4 * n);
                    ref(want.data(), src, 4 * n);
                    ASSERT_EQ(got.buffer, want.buffer)
                        << f.name << " n " << n << " dst+" << dst_off << " src+" << src_off;
                    // The comparison above would miss a stray write that the reference makes as
                    // well; counting changed canaries catches it.
                    ASSERT_EQ(got.changed_outside(), 0u) << f.name << " n " << n;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ConvertLevel,
                         testing::Values(SimdLevel::scalar, SimdLevel::sse2, SimdLevel::avx2),
                         [](const testing::TestParamInfo<SimdLevel>& param_info) {
    return simd_name(param_info.param);
});

}  // namespace
