// The table of kernels: complete at every level, every entry giving the scalar bytes, and
// the level that DEMO_SIMD selects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "app/frame/frame_kernels.h"
#include "render/deform_versions.h"
#include "support/biased_pixels.h"

namespace {

// Runs the scalar table and another level's table of kernels on the same random inputs and
// compares their outputs, then checks how a level is chosen. One helper draws pixels and another
// grid points from a seeded generator. The comparison goes through the deform, map, blend and
// converter entries in turn, giving each side its own copy of the starting data. The remaining
// tests cover the lookup by bit count, the reading of a DEMO_SIMD value, and the table that is
// active in this process.
constexpr SimdLevel LEVELS[] = {SimdLevel::scalar, SimdLevel::sse2, SimdLevel::avx2};

std::vector<Pixel> biased(std::mt19937& rng, std::size_t count)
{
    std::vector<Pixel> v(count);
    for (Pixel& p : v) p = biased_pixel(rng);
    return v;
}

std::vector<GridPoint> points(std::mt19937& rng, std::size_t count)
{
    std::uniform_real_distribution<float> coordinate(-600.0f, 600.0f);
    std::vector<GridPoint> v(count);
    // A braced list evaluates its elements left to right, so the two draws have a fixed order and
    // the sequence depends only on the seed.
    for (GridPoint& p : v) p = {coordinate(rng), coordinate(rng)};
    return v;
}

// Compares the bytes and not the floats, so 0.0 and -0.0 differ while identical NaNs match. The
// size test comes first and keeps memcmp from reading past the shorter vector.
bool same_bits(const std::vector<GridPoint>& a, const std::vector<GridPoint>& b)
{
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(GridPoint)) == 0;
}

// Each entry of kernels run on the same inputs as the scalar table's entry: lengths that
// leave a tail after every vector body, a stride for the ripple, a grid several blocks wide.
void expect_scalar_bytes(const Kernels& kernels)
{
    const Kernels& reference = kernels_for(SimdLevel::scalar);
    std::mt19937 rng(20261223);
    const char* level = simd_name(kernels.level);

    // 74 points are twice the 37 that a run handles, so stride 2 from index 0 ends at index 72,
    // still inside.
    const std::vector<GridPoint> start = points(rng, 74);
    std::vector<double> terms(37);
    for (double& t : terms) t = std::uniform_real_distribution<double>(-40.0, 40.0)(rng);
    std::vector<GridPoint> want = start, got = start;
    reference.deform->wave_row(want.data(), 37, 3.25, terms.data());
    kernels.deform->wave_row(got.data(), 37, 3.25, terms.data());
    EXPECT_TRUE(same_bits(got, want)) << level << " wave_row";
    // Forward and backward through neighbours, and a column's stride.
    for (const std::ptrdiff_t stride : {1, -1, 2}) {
        want = start;
        got = start;
        // A backward run starts at the last point: from index 73, 37 steps of -1 end at index 37.
        const std::size_t first = stride < 0 ? start.size() - 1 : 0;
        reference.deform->ripple_run(&want[first], stride, 37, -18.5, 1.0, 7.5, terms.data());
        kernels.deform->ripple_run(&got[first], stride, 37, -18.5, 1.0, 7.5, terms.data());
        EXPECT_TRUE(same_bits(got, want)) << level << " ripple_run, stride " << stride;
    }

    const std::vector<Pixel> texture = biased(rng, TEXTURE_SIZE * TEXTURE_SIZE);
    std::vector<GridPoint> corners = points(rng, 13 * 4);
    const Grid grid{13, 4, corners.data()};
    // Both images start with the same filler, so a pixel that only one side writes shows up as a
    // difference. The 13 by 4 corners bound 12 by 3 cells, which is 8 by 8 pixels each over 96 by
    // 24.
    std::vector<Pixel> map_want(96 * 24, 0xC0FFEE11u), map_got = map_want;
    reference.map(map_want.data(), 96, 24, &grid, texture.data());
    kernels.map(map_got.data(), 96, 24, &grid, texture.data());
    EXPECT_EQ(map_got, map_want) << level << " map";

    const std::vector<Pixel> dst = biased(rng, 67), src = biased(rng, 67);
    std::vector<Pixel> blend_want = dst, blend_got = dst;
    reference.crossfade(blend_want.data(), src.data(), 67, 200);
    kernels.crossfade(blend_got.data(), src.data(), 67, 200);
    EXPECT_EQ(blend_got, blend_want) << level << " crossfade";
    // The add continues on the crossfade's output, so a crossfade mismatch can also appear here.
    // dst itself stays unchanged for the fused call below.
    reference.add(blend_want.data(), src.data(), 67);
    kernels.add(blend_got.data(), src.data(), 67);
    EXPECT_EQ(blend_got, blend_want) << level << " add";
    const std::vector<Pixel> text = biased(rng, 67);
    std::vector<Pixel> fused_want(67), fused_got(67);
    reference.crossfade_add(fused_want.data(), dst.data(), src.data(), text.data(), 67, 77);
    kernels.crossfade_add(fused_got.data(), dst.data(), src.data(), text.data(), 67, 77);
    EXPECT_EQ(fused_got, fused_want) << level << " crossfade_add";

    const std::vector<Pixel> line = biased(rng, 72);
    for (const std::uint32_t bits : {32u, 24u, 16u, 15u}) {
        // 72 pixels are nine whole blocks of 8, as copy32 requires. The last argument counts
        // source bytes, 288 for each format, and the 16 extra bytes reveal a write past the
        // longest output.
        std::vector<std::uint8_t> out_want(72 * 4 + 16, 0xA5), out_got = out_want;
        kernels_converter(reference, bits)(out_want.data(), line.data(), 72 * 4);
        kernels_converter(kernels, bits)(out_got.data(), line.data(), 72 * 4);
        EXPECT_EQ(out_got, out_want) << level << " converter for " << bits << " bits";
    }
    std::vector<std::uint8_t> rgba_want(72 * 4 + 16, 0xA5), rgba_got = rgba_want;
    reference.rgba(rgba_want.data(), line.data(), 72 * 4);
    kernels.rgba(rgba_got.data(), line.data(), 72 * 4);
    EXPECT_EQ(rgba_got, rgba_want) << level << " rgba";
}

TEST(Kernels, EveryLevelIsCompleteAndGivesTheScalarBytes)
{
    for (const SimdLevel level : LEVELS) {
        const Kernels& k = kernels_for(level);
        // Relies on the enumerators rising from scalar to avx2. A level above the supported one
        // resolves to the supported one: where sse2 is the best, asking for avx2 must give the
        // sse2 table.
        const SimdLevel runs = level <= simd_supported() ? level : simd_supported();
        EXPECT_EQ(k.level, runs) << simd_name(level);
        for (const bool set : {k.deform->wave_row != nullptr, k.deform->ripple_run != nullptr,
                               k.map != nullptr, k.crossfade != nullptr, k.add != nullptr,
                               k.crossfade_add != nullptr, k.copy32 != nullptr, k.rgb24 != nullptr,
                               k.rgb565 != nullptr, k.rgb555 != nullptr, k.rgba != nullptr}) {
            EXPECT_TRUE(set) << simd_name(level);
        }
        expect_scalar_bytes(k);
    }
}

TEST(Kernels, ConverterByBitCount)
{
    const Kernels& k = kernels_for(SimdLevel::scalar);
    EXPECT_EQ(kernels_converter(k, 32), k.copy32);
    EXPECT_EQ(kernels_converter(k, 24), k.rgb24);
    EXPECT_EQ(kernels_converter(k, 16), k.rgb565);
    EXPECT_EQ(kernels_converter(k, 15), k.rgb555);
    // 31 and 33 show that the bit count must match exactly and is not rounded to 32.
    for (const std::uint32_t bits : {0u, 8u, 31u, 33u})
        EXPECT_EQ(kernels_converter(k, bits), nullptr) << bits;
}

TEST(Kernels, DemoSimdValues)
{
    struct Case {
        const char* value;
        SimdLevel best;
        SimdLevel level;
        bool known;
    };
    // A null value gives the best level and counts as known. A recognised name above best is
    // lowered to best and stays known, as avx2 with best sse2 gives sse2. Another case or a
    // trailing space makes the name unknown, and best is used.
    const Case cases[] = {
        {nullptr, SimdLevel::avx2, SimdLevel::avx2, true},
        {"", SimdLevel::sse2, SimdLevel::sse2, true},
        {"scalar", SimdLevel::avx2, SimdLevel::scalar, true},
        {"sse2", SimdLevel::avx2, SimdLevel::sse2, true},
        {"avx2", SimdLevel::sse2, SimdLevel::sse2, true},
        {"avx2", SimdLevel::scalar, SimdLevel::scalar, true},
        {"AVX2", SimdLevel::avx2, SimdLevel::avx2, false},
        {"bogus", SimdLevel::sse2, SimdLevel::sse2, false},
        {"sse2 ", SimdLevel::avx2, SimdLevel::avx2, false},
    };
    for (const Case& c : cases) {
        const SimdRequest r = simd_request(c.value, c.best);
        const char* shown = c.value ? c.value : "(unset)";
        EXPECT_EQ(r.level, c.level) << shown;
        EXPECT_EQ(r.known, c.known) << shown;
    }
}

// Also run with DEMO_SIMD=scalar in the environment.
TEST(ActiveKernels, FollowDemoSimd)
{
    EXPECT_EQ(active_kernels().level,
              simd_request(std::getenv("DEMO_SIMD"), simd_supported()).level);
    // Compares addresses, so the active table must be the very object that kernels_for returns and
    // not an equal copy.
    EXPECT_EQ(&active_kernels(), &kernels_for(active_kernels().level));
}

}  // namespace
