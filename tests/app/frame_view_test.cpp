// The views inside the frame: each stage is the frame's own intermediate, byte for byte,
// in every instruction set and at every depth; the grid's overlay changes only its own
// pixels; the texture view puts the grid where the mapper samples; the caption's numbers.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "app/frame/frame_kernels.h"
#include "app/frame/frame_view.h"
#include "app/frame/grid_overlay.h"
#include "app/frame/schedule.h"
#include "app/frame/view_caption.h"
#include "blend/blend_versions.h"
#include "display/convert/convert_versions.h"
#include "render/map_versions.h"

namespace {

// Checks the drawing of a chosen stage of the frame, with or without the grid over it, and the
// text that goes with it. A Scene owns random pictures, a grid and a scratch, and its view method
// draws one stage into a new buffer. The tests rebuild the same pixels from the scalar stages, the
// scalar converters or plain arithmetic and compare. Grid and scratch are shared by the calls on a
// Scene, so a test that reads the grid itself has to lay it for its own clock first.
struct Scene {
    std::vector<Pixel> texture = std::vector<Pixel>(TEXTURE_SIZE * TEXTURE_SIZE);
    std::vector<Pixel> image = std::vector<Pixel>(FRAME_PIXELS);
    std::vector<Pixel> text = std::vector<Pixel>(FRAME_PIXELS);
    GridPtr grid{grid_create(FRAME_WIDTH, FRAME_HEIGHT)};
    // The deleter is a plain function pointer, so it must be handed over together with the
    // scratch; the type alone does not say how to free it.
    std::unique_ptr<FrameViewScratch, void (*)(FrameViewScratch*)> scratch{
        frame_view_scratch_create(), frame_view_scratch_free};

    explicit Scene(unsigned seed)
    {
        std::mt19937 rng(seed);
        for (auto* v : {&texture, &image, &text}) {
            for (Pixel& p : *v) p = rng();
        }
    }
    Pictures pictures() { return Pictures{texture.data(), image.data(), text.data()}; }

    // Returns a buffer of its own, so earlier views stay valid for comparison, while the scene's
    // grid and scratch are used again by the next call. The fill value makes a pixel left undrawn
    // differ from a reference that did draw it.
    std::vector<Pixel> view(const Kernels& kernels, std::uint32_t ticks, FrameView v,
                            FrameDeform deform = FrameDeform::ripple)
    {
        std::vector<Pixel> frame(FRAME_PIXELS, 0xDEADBEEFu);
        frame_view_draw(kernels, frame.data(), grid.get(), pictures(), ticks, v, scratch.get(),
                        deform);
        return frame;
    }
};

std::vector<const Kernels*> tables()
{
    std::vector<const Kernels*> all;
    for (const SimdLevel level : {SimdLevel::scalar, SimdLevel::sse2, SimdLevel::avx2}) {
        // Keeps a table only when it really is of the level asked for, so a level that falls back
        // to another is not tested twice.
        if (kernels_for(level).level == level) all.push_back(&kernels_for(level));
    }
    return all;
}

constexpr std::uint32_t CLOCKS[] = {0u, 1570u, 123456u, 0xFFFFFFFFu};

TEST(FrameView, EachStageIsTheReferencePathsOwnAndLeadsToTheFrame)
{
    Scene scene(11);
    const Kernels& scalar = kernels_for(SimdLevel::scalar);
    for (const std::uint32_t ticks : CLOCKS) {
        // The reference's stages one by one: the scalar mapper over the scalar grid, the
        // crossfade over it, the add over that.
        const FrameParams p = frame_lay_grid(scalar, scene.grid.get(), ticks);
        std::vector<Pixel> mapped(FRAME_PIXELS);
        grid_map_scalar(mapped.data(), FRAME_WIDTH, FRAME_HEIGHT, scene.grid.get(),
                        scene.texture.data());
        // The blends write over their first argument, so each stage works on a copy and the
        // earlier stage is kept for the comparisons below.
        std::vector<Pixel> faded = mapped;
        blend_crossfade_scalar(faded.data(), scene.image.data(), FRAME_PIXELS, p.weight);
        std::vector<Pixel> whole = faded;
        blend_add_scalar(whole.data(), scene.text.data(), FRAME_PIXELS);
        std::vector<Pixel> frame(FRAME_PIXELS);
        frame_draw_with(scalar, frame.data(), scene.grid.get(), scene.pictures(), ticks);
        // The staged buffers serve as references only if they add up to the frame, hence an
        // assertion that ends the test before the tables are tried.
        ASSERT_EQ(whole, frame) << "the reference's stages make its frame at " << ticks;
        for (const Kernels* kernels : tables()) {
            SCOPED_TRACE(simd_name(kernels->level));
            EXPECT_EQ(scene.view(*kernels, ticks, {FrameStage::map}), mapped) << ticks;
            EXPECT_EQ(scene.view(*kernels, ticks, {FrameStage::crossfade}), faded) << ticks;
            EXPECT_EQ(scene.view(*kernels, ticks, {FrameStage::final}), frame) << ticks;
        }
    }
}

TEST(FrameView, IntoASurfaceEachViewIsItsFrameThroughTheReferenceConverter)
{
    Scene scene(12);
    const struct {
        std::uint32_t depth;
        LineConverter reference;
    } depths[] = {{32, convert_copy32_scalar},
                  {24, convert_rgb24_scalar},
                  {16, convert_rgb565_scalar},
                  {15, convert_rgb555_scalar}};
    const FrameView views[] = {{FrameStage::map, false},
                               {FrameStage::crossfade, true},
                               {FrameStage::final, false},
                               {FrameStage::final, true},
                               {FrameStage::texture, false}};
    constexpr std::ptrdiff_t SLACK = 12;  // a pitch wider than the line, with a canary
    constexpr std::uint32_t TICKS = 98765;
    for (const Kernels* kernels : tables()) {
        for (const auto& d : depths) {
            for (const FrameView& view : views) {
                SCOPED_TRACE(std::string(simd_name(kernels->level)) + " " +
                             frame_stage_name(view.stage) + (view.grid ? " + grid" : "") +
                             " at depth " + std::to_string(d.depth));
                // The expected pixels come from the scalar table whatever table is under test, so
                // a fault shared by a table's own view and converter cannot cancel out.
                const std::vector<Pixel> frame =
                    scene.view(kernels_for(SimdLevel::scalar), TICKS, view);
                // Three bytes a pixel at 24 bits make 320 * 3 = 960 bytes a line, and the slack
                // then gives a pitch of 972.
                const std::ptrdiff_t line = FRAME_WIDTH * converter_bytes_per_pixel(d.depth);
                const std::ptrdiff_t pitch = line + SLACK;
                // Both buffers start with the same filler and are compared whole, so a write into
                // the slack after a line fails the test as a wrong pixel does.
                std::vector<std::uint8_t> expected(pitch * FRAME_HEIGHT, 0xA5);
                std::vector<std::uint8_t> surface(expected.size(), 0xA5);
                for (int y = 0; y < FRAME_HEIGHT; ++y) {
                    // The last argument counts source bytes, four to a Pixel, and stays the same
                    // at every depth.
                    d.reference(expected.data() + y * pitch, frame.data() + y * FRAME_WIDTH,
                                FRAME_WIDTH * 4u);
                }
                std::vector<Pixel> scratch_frame(FRAME_PIXELS);
                // The expected frame was drawn with the ripple deform that Scene::view passes by
                // default, so this call has to draw ripple as well.
                frame_view_draw_into(*kernels, SurfaceLines{surface.data(), pitch, d.depth},
                                     scratch_frame.data(), scene.grid.get(), scene.pictures(),
                                     TICKS, view, scene.scratch.get());
                EXPECT_TRUE(surface == expected);
            }
        }
    }
}

// The overlay's pixels, written out without its code: on the 8th lines and columns, at
// distances 0, 1, 3, 5 and 7 from a point along them.
bool overlay_pixel(int x, int y)
{
    // Takes the distance within the block: along = 13 gives 13 % 8 = 5, which is drawn, and along
    // = 12 gives 4, which is not.
    const auto drawn = [](int along) { return along % 8 != 2 && along % 8 != 4 && along % 8 != 6; };
    return (y % 8 == 0 && drawn(x)) || (x % 8 == 0 && drawn(y));
}

TEST(FrameView, TheGridChangesOnlyItsEdgesAndPointsByHalfOfEveryChannel)
{
    Scene scene(13);
    const Kernels& kernels = active_kernels();
    for (const FrameStage stage : {FrameStage::map, FrameStage::crossfade, FrameStage::final}) {
        SCOPED_TRACE(frame_stage_name(stage));
        const std::vector<Pixel> plain = scene.view(kernels, 4321, {stage, false});
        const std::vector<Pixel> gridded = scene.view(kernels, 4321, {stage, true});
        std::size_t changed = 0;
        for (int y = 0; y < FRAME_HEIGHT; ++y) {
            for (int x = 0; x < FRAME_WIDTH; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * FRAME_WIDTH + x;
                // Flipping the top bit of a channel moves it by 128 either way, 0x20 to 0xA0 or
                // 0xF0 to 0x70, so an overlay pixel can never equal the plain one. That is what
                // lets the count of changed pixels stand for the count of overlay pixels.
                const Pixel expected = overlay_pixel(x, y) ? plain[at] ^ 0x00808080u : plain[at];
                ASSERT_EQ(gridded[at], expected) << "at " << x << ", " << y;
                changed += gridded[at] != plain[at];
            }
        }
        // The corner lies on both lines but counts once, so the column adds only distances 1, 3, 5
        // and 7. The total is 1200 * 9 = 10800.
        EXPECT_EQ(changed, 40u * 30u * 9u) << "9 pixels a block: 5 along its top, 4 down its left";
    }
}

TEST(FrameView, TheTextureViewLaysThePointsWhereTheMapperSamplesThem)
{
    Scene scene(14);
    const Kernels& kernels = active_kernels();
    for (const FrameDeform deform : {FrameDeform::plane, FrameDeform::wave, FrameDeform::ripple}) {
        const std::vector<Pixel> view = scene.view(kernels, 77777, {FrameStage::texture}, deform);
        // The mapper's top-left texel of each block is its point's; each point is yellow.
        frame_lay_grid(kernels, scene.grid.get(), 77777, deform);
        std::vector<Pixel> mapped(FRAME_PIXELS);
        // The index table stands in for the texture, so a mapped pixel holds the position of the
        // texel sampled instead of its colour. The grid must already be laid for the same clock
        // and deform as the view.
        kernels.map(mapped.data(), FRAME_WIDTH, FRAME_HEIGHT, scene.grid.get(),
                    scene.scratch->texel_index);
        for (int y = 0; y < FRAME_HEIGHT; y += BLOCK_SIZE) {
            for (int x = 0; x < FRAME_WIDTH; x += BLOCK_SIZE) {
                const Pixel texel = mapped[static_cast<std::size_t>(y) * FRAME_WIDTH + x];
                // The low byte is the column and the rest the row: 0x0A14 gives u = 20 and v = 10.
                const Pixel u = texel & 0xFFu, v = texel >> 8;
                // The texture has 256 rows and the frame fewer, so a point sampled below the last
                // frame row has no pixel to look at.
                if (v >= FRAME_HEIGHT) continue;
                ASSERT_EQ(view[v * FRAME_WIDTH + TEXTURE_VIEW_LEFT + u], 0x00FFFF00u)
                    << "point " << x / 8 << ", " << y / 8;
            }
        }
        std::size_t dimmed = 0;
        for (int y = 0; y < FRAME_HEIGHT; ++y) {
            for (int x = 0; x < FRAME_WIDTH; ++x) {
                const Pixel p = view[static_cast<std::size_t>(y) * FRAME_WIDTH + x];
                const bool inside = x >= TEXTURE_VIEW_LEFT && x < TEXTURE_VIEW_LEFT + 256;
                if (!inside) {
                    ASSERT_EQ(p, 0u) << "black beside the texture at " << x << ", " << y;
                    continue;
                }
                const Pixel texel = scene.texture[y * 256 + x - TEXTURE_VIEW_LEFT];
                // The mask drops the bit that each channel's shift pushes into its neighbour:
                // 0x00FF8001 becomes 0x007FC000, then 0x007F4000. A dimmed channel is at most
                // 0x7F, so it cannot be mistaken for the white or yellow of the overlay.
                if (p == ((texel >> 1) & 0x007F7F7Fu))
                    ++dimmed;
                else
                    ASSERT_TRUE(p == 0x00FFFFFFu || p == 0x00FFFF00u) << x << ", " << y;
            }
        }
        EXPECT_GT(dimmed, FRAME_HEIGHT * 256u / 4) << "most of the texture shows";
    }
}

TEST(FrameView, TheCaptionGivesTheViewAndTheNumbersOfItsFrame)
{
    // The literal pins the wording and the number of decimals; the second case takes its numbers
    // from frame_schedule and so ties the caption to the schedule the frame uses.
    EXPECT_EQ(frame_view_caption({FrameStage::map, true}, 0),
              "map + grid | clock 0 | t 0.000 | weight 127 | plane 0.00 0.00 | wave phase 0.000 "
              "0.000 | ripple phase 0.000");
    const FrameParams p = frame_schedule(5000);
    char expected[200];
    // The grid flag is set for this view too, yet the texture caption carries no "+ grid".
    std::snprintf(expected, sizeof expected,
                  "texture | clock 5000 | t 5.000 | weight %d | plane %.2f %.2f | wave phase "
                  "%.3f %.3f | ripple phase %.3f",
                  p.weight, p.offset_u, p.offset_v, p.wave_phase_x, p.wave_phase_y, p.ripple_phase);
    EXPECT_EQ(frame_view_caption({FrameStage::texture, true}, 5000), expected);
}

TEST(FrameView, StageNamesReadBackAndNothingElseReads)
{
    for (const FrameStage stage :
         {FrameStage::map, FrameStage::crossfade, FrameStage::final, FrameStage::texture}) {
        FrameStage read = FrameStage::final;
        EXPECT_TRUE(frame_stage_parse(frame_stage_name(stage), &read));
        EXPECT_EQ(read, stage);
    }
    // Starts at a value that no refused name may change. The names tried show that case, a
    // trailing space and extra letters after a valid name each count as a mismatch.
    FrameStage kept = FrameStage::map;
    for (const char* bad : {"", "Map", "final ", "mapped", "4"}) {
        EXPECT_FALSE(frame_stage_parse(bad, &kept)) << bad;
    }
    EXPECT_EQ(kept, FrameStage::map);
}

}  // namespace
