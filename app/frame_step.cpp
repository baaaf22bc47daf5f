// The frame step that every loop around the demo shares.
#include "app/frame_step.h"

// Both steps draw one clock value's frame: one fills scene.frame and then presents it, the other
// hands the presenter a callback that draws into lent lines.
void frame_step(const FrameScene& scene, std::uint32_t ticks, FramePresenter present)
{
    frame_draw(scene.frame, scene.grid, *scene.pictures, ticks);
    present(scene.frame);
}
