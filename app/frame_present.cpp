// The frame drawn where the display shows it: the display lends its locked back buffer
// and the frame is drawn into it, so no 32-bit copy of the frame is written first.
#include "app/frame_present.h"

#include "common/kernels.h"
#include "display/display.h"

namespace {

struct FrameJob {
    Pixel* scratch;
    Grid* grid;
    const Pictures* pictures;
    std::uint32_t ticks;
};

void draw_job(const SurfaceLines& lines, const void* context)
{
    const auto* job = static_cast<const FrameJob*>(context);
    frame_draw_into(active_kernels(), lines, job->scratch, job->grid, *job->pictures, job->ticks);
}

}  // namespace

void frame_present(Pixel* scratch, Grid* grid, const Pictures& pictures, std::uint32_t ticks)
{
    const FrameJob job{scratch, grid, &pictures, ticks};
    display_present_drawn(draw_job, &job);
}
