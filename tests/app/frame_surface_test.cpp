// The frame drawn straight into a surface's lines: in every table, depth and pitch, the
// bytes of the scalar stages followed by the scalar converter line by line, and not a
// byte outside the lines.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "app/frame/frame.h"
#include "app/frame/frame_kernels.h"

namespace {

constexpr std::uint8_t CANARY = 0xA5;
constexpr std::ptrdiff_t GUARD = 64;  // canary bytes before the first and after the last line

struct PictureSet {
    std::vector<Pixel> texture;
    std::vector<Pixel> image;
    std::vector<Pixel> text;
    Pictures view() { return Pictures{texture.data(), image.data(), text.data()}; }
};

PictureSet random_pictures(unsigned seed, std::size_t pixels)
{
    PictureSet set{std::vector<Pixel>(256 * 256), std::vector<Pixel>(pixels),
                   std::vector<Pixel>(pixels)};
    std::mt19937 rng(seed);
    for (auto* v : {&set.texture, &set.image, &set.text}) {
        for (Pixel& p : *v) p = rng();
    }
    return set;
}

// A surface of height lines, pitch bytes apart (negative: bottom-up, the first line
// last in memory), offset bytes past an aligned start, all canaries to begin with.
struct Surface {
    std::vector<std::uint8_t> memory;
    SurfaceLines lines;

    Surface(std::int32_t height, std::ptrdiff_t pitch, std::uint32_t bit_count,
            std::ptrdiff_t offset)
    {
        const std::ptrdiff_t span = (pitch < 0 ? -pitch : pitch) * height;
        memory.assign(static_cast<std::size_t>(span + 2 * GUARD + offset), CANARY);
        std::uint8_t* top = memory.data() + GUARD + offset;
        if (pitch < 0) top += span + pitch;
        lines = SurfaceLines{top, pitch, bit_count};
    }
};

// What a present of the frame drawn by stages gives: the scalar reference converted line
// by line with the scalar converter into the same layout.
Surface expected_surface(PictureSet& set, std::int32_t width, std::int32_t height,
                         std::ptrdiff_t pitch, std::uint32_t bits, std::ptrdiff_t offset,
                         std::uint32_t ticks)
{
    const Kernels& scalar = kernels_for(SimdLevel::scalar);
    const GridPtr grid(grid_create(width, height));
    std::vector<Pixel> frame(static_cast<std::size_t>(width) * height);
    frame_draw_stages(scalar, frame.data(), width, height, grid.get(), set.view(), ticks);
    Surface surface(height, pitch, bits, offset);
    for (std::int32_t y = 0; y < height; ++y) {
        kernels_converter(scalar, bits)(surface.lines.first + y * pitch,
                                        frame.data() + static_cast<std::ptrdiff_t>(y) * width,
                                        static_cast<std::uint32_t>(width) * 4u);
    }
    return surface;
}

struct Layout {
    std::int32_t width, height;
    std::int32_t pad;       // bytes of canary between one line's end and the next line
    std::ptrdiff_t offset;  // bytes past an aligned start: 1 and 2 misalign a 32-bit surface
    bool bottom_up;
};

TEST(FrameIntoSurface, GivesTheBytesOfTheStagesAndTheConverterAtEveryDepthAndPitch)
{
    const Layout layouts[] = {
        {FRAME_WIDTH, FRAME_HEIGHT, 0, 0, false},   // tight: the whole-band stores
        {FRAME_WIDTH, FRAME_HEIGHT, 52, 0, false},  // a pitch with a gap, as locks give
        {FRAME_WIDTH, FRAME_HEIGHT, 3, 1, false},   // lines at odd addresses
        {FRAME_WIDTH, FRAME_HEIGHT, 16, 2, true},   // bottom-up lines
        {FRAME_BAND_WIDTH + 96, 16, 0, 0, false},   // a band cut in two pieces
        {FRAME_BAND_WIDTH + 96, 8, 20, 0, false},  {8, 8, 0, 0, false},
    };
    const std::uint32_t ticks_table[] = {0u, 1000u, 4712u, 123456u, 2147483648u, 0xFFFFFFFFu};
    for (const Layout& l : layouts) {
        PictureSet set = random_pictures(23, static_cast<std::size_t>(l.width) * l.height);
        for (const std::uint32_t bits : {32u, 24u, 16u, 15u}) {
            const std::ptrdiff_t line =
                static_cast<std::ptrdiff_t>(l.width) *
                static_cast<std::ptrdiff_t>(converter_bytes_per_pixel(bits));
            const std::ptrdiff_t pitch = (line + l.pad) * (l.bottom_up ? -1 : 1);
            for (const std::uint32_t ticks : ticks_table) {
                const Surface expected =
                    expected_surface(set, l.width, l.height, pitch, bits, l.offset, ticks);
                for (const SimdLevel level :
                     {SimdLevel::scalar, SimdLevel::sse2, SimdLevel::avx2}) {
                    const Kernels& kernels = kernels_for(level);
                    if (kernels.level != level) continue;
                    Surface actual(l.height, pitch, bits, l.offset);
                    const GridPtr grid(grid_create(l.width, l.height));
                    std::vector<Pixel> scratch(static_cast<std::size_t>(l.width) * l.height);
                    frame_draw_sized_into(kernels, actual.lines, l.width, l.height, scratch.data(),
                                          grid.get(), set.view(), ticks);
                    EXPECT_TRUE(actual.memory == expected.memory)
                        << simd_name(level) << " " << bits << " bits, " << l.width << "x"
                        << l.height << " pitch " << pitch << " offset " << l.offset << ", ticks "
                        << ticks;
                }
            }
        }
    }
}

// The program's frame size through frame_draw_into, with the frame_draw_with frame as the
// 32-bit surface: the plain Pixel buffer and the surface hold the same bytes.
TEST(FrameIntoSurface, ThirtyTwoBitsAreTheFrameOfPixels)
{
    PictureSet set = random_pictures(5, FRAME_PIXELS);
    const GridPtr grid(grid_create(FRAME_WIDTH, FRAME_HEIGHT));
    std::vector<Pixel> frame(FRAME_PIXELS);
    std::vector<Pixel> surface(FRAME_PIXELS);
    std::vector<Pixel> scratch(FRAME_PIXELS);
    for (const std::uint32_t ticks : {0u, 1570u, 86400000u}) {
        frame_draw(frame.data(), grid.get(), set.view(), ticks);
        const SurfaceLines lines{reinterpret_cast<std::uint8_t*>(surface.data()), FRAME_WIDTH * 4,
                                 32};
        frame_draw_into(active_kernels(), lines, scratch.data(), grid.get(), set.view(), ticks);
        EXPECT_EQ(surface, frame) << ticks;
    }
}

}  // namespace
