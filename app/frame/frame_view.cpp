// The stage views: the frame's own stages, stopped after the mapper or the crossfade,
// with the grid over them on request, and the texture view, whose grid is found by
// running the frame's mapper over a texture of texel indices.
#include "app/frame/frame_view.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "app/frame/frame_kernels.h"
#include "app/frame/grid_overlay.h"
#include "app/frame/schedule.h"

namespace {

// Plain views go to the ordinary frame drawing; the others lay the grid, run the mapper and apply
// as many blends as the stage asks for, all in a 32-bit frame. For a surface, that finished frame
// is then converted line by line. The step functions make the same choice before they involve a
// presenter. Only the texture view uses the scratch, and it relies on the indices that
// frame_view_scratch_create wrote.
struct StageName {
    FrameStage stage;
    const char* name;
};

constexpr StageName STAGE_NAMES[] = {
    {FrameStage::map, "map"},
    {FrameStage::crossfade, "crossfade"},
    {FrameStage::final, "final"},
    {FrameStage::texture, "texture"},
};

// The mapper's texture of texel indices over the frame tells which texel each pixel
// took; frame holds that until the texture view is drawn over it.
void draw_texture_view(const Kernels& kernels, Pixel* frame, const Grid* grid,
                       const Pictures& pictures, FrameViewScratch* scratch)
{
    kernels.map(frame, FRAME_WIDTH, FRAME_HEIGHT, grid, scratch->texel_index);
    // The frame is both source and target here. That works because the marks are collected from
    // all its indices before the first pixel is overwritten.
    grid_overlay_texture_view(frame, frame, grid, pictures.texture, scratch->marks);
}

}  // namespace

const char* frame_stage_name(FrameStage stage)
{
    for (const StageName& entry : STAGE_NAMES) {
        if (entry.stage == stage) return entry.name;
    }
    // A value outside the table reads as the whole frame.
    return "final";
}

bool frame_stage_parse(const char* name, FrameStage* stage)
{
    for (const StageName& entry : STAGE_NAMES) {
        // The match is exact, including case, and name must not be null.
        if (std::strcmp(entry.name, name) == 0) {
            *stage = entry.stage;
            return true;
        }
    }
    return false;
}

FrameViewScratch* frame_view_scratch_create()
{
    // The marks stay uninitialised, since every texture view clears them before use.
    auto* scratch = new (std::nothrow) FrameViewScratch;
    if (scratch == nullptr) return nullptr;
    // With 256 texels a row, the texel at u = 5, v = 2 holds 2 * 256 + 5 = 517. The largest index
    // is 65535, so 16 bits hold any of them.
    for (std::uint32_t texel = 0; texel < TEXTURE_SIZE * TEXTURE_SIZE; ++texel) {
        scratch->texel_index[texel] = texel;
    }
    return scratch;
}

void frame_view_scratch_free(FrameViewScratch* scratch) { delete scratch; }

void frame_view_draw(const Kernels& kernels, Pixel* frame, Grid* grid, const Pictures& pictures,
                     std::uint32_t ticks, const FrameView& view, FrameViewScratch* scratch,
                     FrameDeform deform)
{
    // The short cut also needs the full deformation, because frame_draw_with takes no argument for
    // stopping after the plane or the wave.
    if (frame_view_plain(view) && deform == FrameDeform::ripple) {
        frame_draw_with(kernels, frame, grid, pictures, ticks);
        return;
    }
    // The reference's stages, in its order, each stopping where the view asks.
    const FrameParams p = frame_lay_grid(kernels, grid, ticks, deform);
    // The texture view needs the bent grid but neither blend, and it returns before the overlay,
    // so view.grid has no effect on it.
    if (view.stage == FrameStage::texture) {
        draw_texture_view(kernels, frame, grid, pictures, scratch);
        return;
    }
    kernels.map(frame, FRAME_WIDTH, FRAME_HEIGHT, grid, pictures.texture);
    // Both crossfade and final pass through here. Final arrives when an overlay is wanted or the
    // deformation stops early.
    if (view.stage != FrameStage::map)
        kernels.crossfade(frame, pictures.image, FRAME_PIXELS, p.weight);
    if (view.stage == FrameStage::final) kernels.add(frame, pictures.text, FRAME_PIXELS);
    // Drawn last, because a blend after the XOR would alter the overlay's pixels.
    if (view.grid) grid_overlay_draw(frame, FRAME_WIDTH, FRAME_HEIGHT);
}

void frame_view_draw_into(const Kernels& kernels, const SurfaceLines& surface, Pixel* scratch_frame,
                          Grid* grid, const Pictures& pictures, std::uint32_t ticks,
                          const FrameView& view, FrameViewScratch* scratch, FrameDeform deform)
{
    if (frame_view_plain(view) && deform == FrameDeform::ripple) {
        frame_draw_into(kernels, surface, scratch_frame, grid, pictures, ticks);
        return;
    }
    // The view is complete in scratch_frame, overlay included, before the first surface line is
    // written.
    frame_view_draw(kernels, scratch_frame, grid, pictures, ticks, view, scratch, deform);
    const LineConverter convert = kernels_converter(kernels, surface.bit_count);
    for (std::int32_t y = 0; y < FRAME_HEIGHT; ++y) {
        // The surface advances by its own pitch and the source by FRAME_WIDTH pixels. The last
        // argument is the source line's size, 320 * 4 = 1280 bytes, whatever the surface's depth.
        convert(surface.first + static_cast<std::ptrdiff_t>(y) * surface.pitch,
                scratch_frame + static_cast<std::ptrdiff_t>(y) * FRAME_WIDTH, FRAME_WIDTH * 4u);
    }
}

void frame_view_step(const FrameScene& scene, std::uint32_t ticks, const FrameView& view,
                     FrameViewScratch* scratch, FramePresenter present)
{
    // This path never touches scratch, so a caller that shows only plain views may pass null.
    if (frame_view_plain(view)) {
        frame_step(scene, ticks, present);
        return;
    }
    frame_view_draw(active_kernels(), scene.frame, scene.grid, *scene.pictures, ticks, view,
                    scratch);
    present(scene.frame);
}

namespace {

struct ViewStepInto {
    const FrameScene* scene;
    std::uint32_t ticks;
    const FrameView* view;
    FrameViewScratch* scratch;
};

void draw_view_step(const SurfaceLines& lines, const void* context)
{
    const auto* step = static_cast<const ViewStepInto*>(context);
    const FrameScene& scene = *step->scene;
    // Only views that are not plain get here, so scene.frame is written with every table, not just
    // the scalar one.
    frame_view_draw_into(active_kernels(), lines, scene.frame, scene.grid, *scene.pictures,
                         step->ticks, *step->view, step->scratch);
}

}  // namespace

void frame_view_step_into(const FrameScene& scene, std::uint32_t ticks, const FrameView& view,
                          FrameViewScratch* scratch, FrameLinesPresenter present)
{
    if (frame_view_plain(view)) {
        frame_step_into(scene, ticks, present);
        return;
    }
    // Holds pointers to the caller's scene and view as well as its scratch, all of which need to
    // last only while present runs.
    const ViewStepInto step{&scene, ticks, &view, scratch};
    present(draw_view_step, &step);
}
