// The frame step that every loop around the demo shares.
#include "app/frame/frame_step.h"

#include "app/frame/frame_kernels.h"

// Draws one frame and hands it to a callback, either finished in scene.frame or as a function that
// the presenter calls with lines of its own.
void frame_step(const FrameScene& scene, std::uint32_t ticks, FramePresenter present)
{
    frame_draw(scene.frame, scene.grid, *scene.pictures, ticks);
    present(scene.frame);
}

namespace {

struct StepInto {
    const FrameScene* scene;
    std::uint32_t ticks;
};

void draw_step(const SurfaceLines& lines, const void* context)
{
    const auto* step = static_cast<const StepInto*>(context);
    const FrameScene& scene = *step->scene;
    frame_draw_into(active_kernels(), lines, scene.frame, scene.grid, *scene.pictures, step->ticks);
}

}  // namespace

void frame_step_into(const FrameScene& scene, std::uint32_t ticks, FrameLinesPresenter present)
{
    // Lives only until this function returns, so present has to call draw before it returns and
    // must not keep the context.
    const StepInto step{&scene, ticks};
    present(draw_step, &step);
}
