// The whole frame: the same bytes in every instruction set, and the frame that grey
// pictures give at any time.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "app/frame/frame.h"
#include "app/frame/frame_kernels.h"

namespace {

// Holds the frame drawing to one result whichever code path makes it. Fixed seeds fill the
// pictures, draw and draw_sized lay them into a fresh grid and frame, and the tests compare whole
// frames: SIMD tables and the dispatched call against the scalar table, then bands against the
// scalar stages. The last test needs no reference path, since its answer follows from the
// arithmetic.
struct PictureSet {
    // Stays ahead of image and text: members are initialised in declaration order, and both of
    // those read it for their size.
    std::size_t pixels = FRAME_PIXELS;
    std::vector<Pixel> texture = std::vector<Pixel>(256 * 256);
    std::vector<Pixel> image = std::vector<Pixel>(pixels);
    std::vector<Pixel> text = std::vector<Pixel>(pixels);
    Pictures view() { return Pictures{texture.data(), image.data(), text.data()}; }
};

PictureSet random_pictures(unsigned seed, std::size_t pixels = FRAME_PIXELS)
{
    PictureSet set{pixels};
    std::mt19937 rng(seed);
    // One generator runs through the three pictures in turn, so their order is part of what a seed
    // means. All 32 bits of a pixel are random, the top byte included.
    for (auto* v : {&set.texture, &set.image, &set.text}) {
        for (Pixel& p : *v) p = rng();
    }
    return set;
}

std::vector<Pixel> draw(const Kernels& kernels, PictureSet& set, std::uint32_t ticks)
{
    const GridPtr grid(grid_create(FRAME_WIDTH, FRAME_HEIGHT));
    std::vector<Pixel> frame(FRAME_PIXELS, 0xDEADBEEFu);
    frame_draw_with(kernels, frame.data(), grid.get(), set.view(), ticks);
    return frame;
}

TEST(Frame, EveryInstructionSetDrawsTheSameFrame)
{
    PictureSet set = random_pictures(7);
    const Kernels& scalar = kernels_for(SimdLevel::scalar);
    for (const std::uint32_t ticks : {0u, 1000u, 1570u, 123456u, 86400000u, 0xFFFFFFFFu}) {
        const std::vector<Pixel> expected = draw(scalar, set, ticks);
        for (const SimdLevel level : {SimdLevel::sse2, SimdLevel::avx2}) {
            // A request can give back a table of another level; comparing that one would test the
            // wrong code under this level's name, so it is skipped.
            if (kernels_for(level).level != level) continue;
            EXPECT_EQ(draw(kernels_for(level), set, ticks), expected)
                << simd_name(level) << " at ticks " << ticks;
        }
        const GridPtr grid(grid_create(FRAME_WIDTH, FRAME_HEIGHT));
        std::vector<Pixel> fast(FRAME_PIXELS);
        frame_draw(fast.data(), grid.get(), set.view(), ticks);
        EXPECT_EQ(fast, expected) << "dispatched frame at ticks " << ticks;
    }
}

using DrawFn = void (*)(const Kernels&, Pixel*, std::int32_t, std::int32_t, Grid*, const Pictures&,
                        std::uint32_t);

// Both paths share the DrawFn signature, so the frame and grid set-up cannot differ between the
// reference and the path under test.
std::vector<Pixel> draw_sized(DrawFn draw_fn, const Kernels& kernels, std::int32_t width,
                              std::int32_t height, PictureSet& set, std::uint32_t ticks)
{
    const GridPtr grid(grid_create(width, height));
    std::vector<Pixel> frame(static_cast<std::size_t>(width) * height, 0xDEADBEEFu);
    draw_fn(kernels, frame.data(), width, height, grid.get(), set.view(), ticks);
    return frame;
}

// The frame drawn by bands, in every table, against the scalar frame drawn stage by
// stage: at the frame's size, and at sizes whose width is not a whole number of bands.
TEST(Frame, BandsGiveTheBytesOfTheStages)
{
    struct Size {
        std::int32_t width, height;
    };
    const Size sizes[] = {
        {FRAME_WIDTH, FRAME_HEIGHT}, {FRAME_BAND_WIDTH + 96, 24}, {8, 8}, {64, 16}};
    for (const Size& size : sizes) {
        PictureSet set = random_pictures(11, static_cast<std::size_t>(size.width) * size.height);
        // The last two clocks, 2^31 and 2^32 - 1, have the top bit set and would turn negative if
        // read as signed.
        for (const std::uint32_t ticks :
             {0u, 1u, 999u, 1570u, 4712u, 123456u, 2718281u, 86400000u, 2147483648u, 0xFFFFFFFFu}) {
            const std::vector<Pixel> expected =
                draw_sized(frame_draw_stages, kernels_for(SimdLevel::scalar), size.width,
                           size.height, set, ticks);
            // Scalar is in this list too, because the scalar bands are a different path from the
            // scalar stages that made the expected frame.
            for (const SimdLevel level : {SimdLevel::scalar, SimdLevel::sse2, SimdLevel::avx2}) {
                if (kernels_for(level).level != level) continue;
                EXPECT_EQ(draw_sized(frame_draw_bands, kernels_for(level), size.width, size.height,
                                     set, ticks),
                          expected)
                    << simd_name(level) << " at " << size.width << "x" << size.height << ", ticks "
                    << ticks;
            }
        }
    }
}

TEST(Frame, GreyPicturesGiveOneGreyAtAnyTime)
{
    // A grey g crossfaded with itself gives (g * 255) >> 8 = g - 1 at every weight, and
    // black text adds nothing.
    PictureSet set;
    // Each channel is 0x80 = 128, and 128 * 255 = 32640, which shifted right by 8 is 127 = 0x7F.
    std::fill(set.texture.begin(), set.texture.end(), 0x00808080u);
    std::fill(set.image.begin(), set.image.end(), 0x00808080u);
    std::fill(set.text.begin(), set.text.end(), 0u);
    for (const std::uint32_t ticks : {0u, 777u, 4712u, 3000000000u}) {
        const std::vector<Pixel> frame = draw(active_kernels(), set, ticks);
        EXPECT_EQ(frame, std::vector<Pixel>(FRAME_PIXELS, 0x007F7F7Fu)) << ticks;
    }
}

}  // namespace
