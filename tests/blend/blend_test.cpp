// The pixel blends at every level the processor runs: examples with known results, the exhaustive
// saturating add, and each fast version against the scalar reference on random runs.
#include "blend/blend.h"
#include "app/frame/frame_kernels.h"
#include "blend/blend_versions.h"
#include "support/biased_pixels.h"
#include "support/guarded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr Pixel kCanary = 0xA5C3E1F7u;
constexpr std::uint32_t kGuard = 8;  // canary pixels on each side of a run

// A run of count pixels among canaries, starting offset pixels in.
struct GuardedRun : Guarded<Pixel> {
    GuardedRun(std::uint32_t n, std::uint32_t off) : Guarded<Pixel>(n, off, kCanary, kGuard) {}
};

// Per channel, straight from the definition: (d * (255 - a) + s * a) / 256, top byte 0.
Pixel crossfade_by_channel(Pixel d, Pixel s, std::uint32_t a)
{
    Pixel result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t dc = (d >> shift) & 0xFFu, sc = (s >> shift) & 0xFFu;
        result |= ((dc * (255u - a) + sc * a) / 256u) << shift;
    }
    return result;
}

class BlendLevel : public testing::TestWithParam<SimdLevel> {
protected:
    void SetUp() override
    {
        const Kernels& kernels = kernels_for(GetParam());
        if (kernels.level != GetParam()) {
            GTEST_SKIP() << simd_name(GetParam()) << " not supported here";
        }
        crossfade = kernels.crossfade;
        crossfade_add = kernels.crossfade_add;
        crossfade_add_stream = kernels.crossfade_add_stream;
        add = kernels.add;
    }
    CrossfadeFn crossfade = nullptr;
    AddFn add = nullptr;
    CrossfadeAddFn crossfade_add = nullptr;
    CrossfadeAddFn crossfade_add_stream = nullptr;
};

// 19 copies: the vector body and the scalar tail both see each example.
constexpr std::uint32_t kCopies = 19;

struct CrossfadeCase {
    Pixel dst, src;
    std::int32_t weight;
    Pixel expected;
};

const CrossfadeCase kCrossfadeCases[] = {
    {0x00FFFFFF, 0x00FFFFFF, 0, 0x00FEFEFE},   {0x00FFFFFF, 0x00FFFFFF, 127, 0x00FEFEFE},
    {0x00000000, 0x00FFFFFF, 254, 0x00FDFDFD}, {0x00FFFFFF, 0x00000000, 254, 0x00000000},
    {0x00000000, 0x00FFFFFF, 127, 0x007E7E7E}, {0x00808080, 0x00808080, 0, 0x007F7F7F},
    {0x00FF0000, 0x000000FF, 128, 0x007E007F}, {0xFF123456, 0x00ABCDEF, 128, 0x005E80A2},
    {0x00102030, 0x00FFFFFF, 256, 0x000F1F2F}, {0x00000000, 0x00FFFFFF, 255, 0x00FEFEFE},
    {0x00000000, 0x00FFFFFF, 0, 0x00000000},   {0xFFFFFFFF, 0xFF000000, 255, 0x00000000},
    {0x00123456, 0x00ABCDEF, 510, 0x00A9CBED},  // 510 acts as 254
};

TEST_P(BlendLevel, CrossfadeKnownResults)
{
    for (const CrossfadeCase& c : kCrossfadeCases) {
        GuardedRun dst(kCopies, 1);
        std::vector<Pixel> src(kCopies, c.src);
        for (std::uint32_t i = 0; i < kCopies; ++i) dst[i] = c.dst;
        crossfade(dst.data(), src.data(), kCopies, c.weight);
        for (std::uint32_t i = 0; i < kCopies; ++i) {
            ASSERT_EQ(dst[i], c.expected) << std::hex << c.dst << " " << c.src << " w " << std::dec
                                          << c.weight << " at " << i;
        }
        EXPECT_TRUE(dst.guards_intact());
    }
}

TEST_P(BlendLevel, CrossfadeWhiteOverWhiteAtEveryWeight)
{
    for (std::int32_t weight = -300; weight <= 600; ++weight) {
        std::vector<Pixel> dst(kCopies, 0x00FFFFFF), src(kCopies, 0x00FFFFFF);
        crossfade(dst.data(), src.data(), kCopies, weight);
        for (Pixel p : dst) ASSERT_EQ(p, 0x00FEFEFEu) << "weight " << weight;
    }
}

// The packed two-channels-per-multiply form against the per-channel definition, for
// every low byte of the weight and weights that differ from it only above bit 7.
TEST_P(BlendLevel, CrossfadeMatchesPerChannelDefinition)
{
    std::mt19937 rng(7);
    std::vector<Pixel> d0(67), s(67);
    for (std::uint32_t i = 0; i < 67; ++i) {
        d0[i] = biased_pixel(rng);
        s[i] = biased_pixel(rng);
    }
    const std::int32_t high_parts[] = {0, 256, 512, -256, INT32_MIN, 0x7FFFFF00};
    for (std::int32_t high : high_parts) {
        for (std::uint32_t a = 0; a < 256; ++a) {
            std::vector<Pixel> d = d0;
            const std::int32_t weight =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(high) | a);
            crossfade(d.data(), s.data(), 67, weight);
            for (std::uint32_t i = 0; i < 67; ++i) {
                ASSERT_EQ(d[i], crossfade_by_channel(d0[i], s[i], a))
                    << "weight " << weight << " at " << i;
            }
        }
    }
}

struct AddCase {
    Pixel dst, src, expected;
};

const AddCase kAddCases[] = {
    {0x00F08010, 0x00209005, 0x00FFFF15}, {0x000000FF, 0x00000001, 0x000000FF},
    {0x00FEFEFE, 0x00010203, 0x00FFFFFF}, {0x80000000, 0x90000000, 0xFF000000},
    {0x00123456, 0x00000000, 0x00123456}, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
};

TEST_P(BlendLevel, AddKnownResults)
{
    for (const AddCase& c : kAddCases) {
        GuardedRun dst(kCopies, 3);
        std::vector<Pixel> src(kCopies, c.src);
        for (std::uint32_t i = 0; i < kCopies; ++i) dst[i] = c.dst;
        add(dst.data(), src.data(), kCopies);
        for (std::uint32_t i = 0; i < kCopies; ++i)
            ASSERT_EQ(dst[i], c.expected) << std::hex << c.dst << " + " << c.src;
        EXPECT_TRUE(dst.guards_intact());
    }
}

// Every byte pair, in all four byte positions at once.
TEST_P(BlendLevel, AddEveryBytePair)
{
    std::vector<Pixel> dst(65536), src(65536);
    for (std::uint32_t k = 0; k < 65536; ++k) {
        dst[k] = (k >> 8) * 0x01010101u;
        src[k] = (k & 0xFFu) * 0x01010101u;
    }
    add(dst.data(), src.data(), 65536);
    for (std::uint32_t k = 0; k < 65536; ++k) {
        const std::uint32_t sum = std::min(255u, (k >> 8) + (k & 0xFFu));
        ASSERT_EQ(dst[k], sum * 0x01010101u) << (k >> 8) << " + " << (k & 0xFFu);
    }
}

TEST_P(BlendLevel, CountZeroTouchesNothing)
{
    GuardedRun dst(0, 0);
    std::vector<Pixel> src(kGuard, 0x00FFFFFF);
    crossfade(dst.data(), src.data(), 0, 128);
    add(dst.data(), src.data(), 0);
    EXPECT_TRUE(dst.guards_intact());
}

// Lengths 0 to 67 from every pixel offset 0..7 of dst and src, against the reference,
// with canaries on both sides of the destination run.
TEST_P(BlendLevel, MatchesReferenceOnRandomRuns)
{
    std::mt19937 rng(12345);
    for (std::uint32_t count = 0; count <= 67; ++count) {
        for (std::uint32_t offset = 0; offset < 8; ++offset) {
            GuardedRun dst(count, offset), expected(count, offset);
            std::vector<Pixel> src_buffer(count + 8);
            for (Pixel& p : src_buffer) p = biased_pixel(rng);
            const Pixel* src = src_buffer.data() + (7 - offset);
            for (std::uint32_t i = 0; i < count; ++i) dst[i] = expected[i] = biased_pixel(rng);
            const std::int32_t weight = static_cast<std::int32_t>(rng());

            crossfade(dst.data(), src, count, weight);
            blend_crossfade_scalar(expected.data(), src, count, weight);
            ASSERT_EQ(dst.buffer, expected.buffer)
                << "crossfade count " << count << " offset " << offset;

            add(dst.data(), src, count);
            blend_add_scalar(expected.data(), src, count);
            ASSERT_EQ(dst.buffer, expected.buffer) << "add count " << count << " offset " << offset;
            ASSERT_TRUE(dst.guards_intact());
        }
    }
}

// The one-pass crossfade and add, with plain and with streaming stores, against the two
// scalar passes, lengths 0 to 67 from every offset (so from every alignment of the
// streaming stores' boundary), into a separate guarded run and in place over the mapped
// pixels.
TEST_P(BlendLevel, CrossfadeAddIsBothPassesInOne)
{
    std::mt19937 rng(4242);
    for (std::uint32_t count = 0; count <= 67; ++count) {
        for (std::uint32_t offset = 0; offset < 8; ++offset) {
            std::vector<Pixel> mapped(count + 8), image(count + 8), text(count + 8);
            for (auto* v : {&mapped, &image, &text}) {
                for (Pixel& p : *v) p = biased_pixel(rng);
            }
            const std::int32_t weight = static_cast<std::int32_t>(rng());
            GuardedRun expected(count, offset);
            for (std::uint32_t i = 0; i < count; ++i) expected[i] = mapped[offset + i];
            blend_crossfade_scalar(expected.data(), &image[7 - offset], count, weight);
            blend_add_scalar(expected.data(), &text[offset], count);

            for (const CrossfadeAddFn fn : {crossfade_add, crossfade_add_stream}) {
                const char* stores = fn == crossfade_add ? "plain" : "streaming";
                GuardedRun out(count, offset), in_place(count, offset);
                for (std::uint32_t i = 0; i < count; ++i) in_place[i] = mapped[offset + i];
                fn(out.data(), &mapped[offset], &image[7 - offset], &text[offset], count, weight);
                ASSERT_EQ(out.buffer, expected.buffer)
                    << stores << ", count " << count << " offset " << offset;
                fn(in_place.data(), in_place.data(), &image[7 - offset], &text[offset], count,
                   weight);
                ASSERT_EQ(in_place.buffer, expected.buffer)
                    << stores << ", in place, count " << count << " offset " << offset;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BlendLevel,
                         testing::Values(SimdLevel::scalar, SimdLevel::sse2, SimdLevel::avx2),
                         [](const testing::TestParamInfo<SimdLevel>& param_info) {
    return simd_name(param_info.param);
});

// The public functions, through whatever level is active, on the frame loop's call.
TEST(BlendDispatch, PublicFunctionsOverAWholeFrame)
{
    std::mt19937 rng(99);
    std::vector<Pixel> frame(76800), image(76800), text(76800);
    for (std::uint32_t i = 0; i < 76800; ++i) {
        frame[i] = biased_pixel(rng);
        image[i] = biased_pixel(rng);
        text[i] = biased_pixel(rng);
    }
    std::vector<Pixel> expected = frame;
    blend_crossfade(frame.data(), image.data(), 76800, 200);
    blend_add(frame.data(), text.data(), 76800);
    blend_crossfade_scalar(expected.data(), image.data(), 76800, 200);
    blend_add_scalar(expected.data(), text.data(), 76800);
    EXPECT_EQ(frame, expected);
}

}  // namespace
