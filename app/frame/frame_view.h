// The views inside a frame: what the mapper wrote, the frame after the crossfade and
// before the add, the whole frame, and the texture with the grid laid where it samples
// it; each with the grid's blocks and points over it on request. Every stage view is
// drawn by the frame's own code, so its bytes are those that the frame passes through.
#pragma once

#include <cstdint>

#include "app/frame/frame.h"
#include "app/frame/frame_step.h"
#include "display/convert/convert.h"
#include "render/map.h"

enum class FrameStage { map, crossfade, final, texture };
constexpr int FRAME_STAGES = 4;

struct FrameView {
    FrameStage stage = FrameStage::final;
    bool grid = false;  // the blocks' edges and the points over the stage (not the texture's)
};

// The whole frame without an overlay: the view that draws as the frame always does.
inline bool frame_view_plain(const FrameView& view)
{
    return view.stage == FrameStage::final && !view.grid;
}

// "map", "crossfade", "final", "texture": the names of the command lines and the page.
const char* frame_stage_name(FrameStage stage);
// The stage of one of those names; false, leaving *stage alone, for any other text.
bool frame_stage_parse(const char* name, FrameStage* stage);

// What the views need besides a frame: a texture whose every texel holds its own index,
// which the mapper maps to tell which texel each pixel sampled, and one mark a texel.
struct FrameViewScratch {
    Pixel texel_index[TEXTURE_SIZE * TEXTURE_SIZE];
    std::uint8_t marks[TEXTURE_SIZE * TEXTURE_SIZE];
};

// A scratch with its texel indices filled in; null when memory runs out.
FrameViewScratch* frame_view_scratch_create();
void frame_view_scratch_free(FrameViewScratch* scratch);

// Draws view of the frame for ticks into frame (FRAME_WIDTH x FRAME_HEIGHT, pitch
// FRAME_WIDTH) with the kernels' table, the grid bent up to deform. A plain view is the
// frame of frame_draw_with.
void frame_view_draw(const Kernels& kernels, Pixel* frame, Grid* grid, const Pictures& pictures,
                     std::uint32_t ticks, const FrameView& view, FrameViewScratch* scratch,
                     FrameDeform deform = FrameDeform::ripple);

// The same into a surface's lines in their format: a plain view exactly as
// frame_draw_into draws the frame; any other drawn into scratch_frame (FRAME_WIDTH x
// FRAME_HEIGHT Pixels) and converted line by line with the table's converter.
void frame_view_draw_into(const Kernels& kernels, const SurfaceLines& surface, Pixel* scratch_frame,
                          Grid* grid, const Pictures& pictures, std::uint32_t ticks,
                          const FrameView& view, FrameViewScratch* scratch,
                          FrameDeform deform = FrameDeform::ripple);

// The frame steps with a view: a plain view is frame_step or frame_step_into itself, any
// other drawn with active_kernels() and scene.frame as the scratch frame.
void frame_view_step(const FrameScene& scene, std::uint32_t ticks, const FrameView& view,
                     FrameViewScratch* scratch, FramePresenter present);
void frame_view_step_into(const FrameScene& scene, std::uint32_t ticks, const FrameView& view,
                          FrameViewScratch* scratch, FrameLinesPresenter present);
