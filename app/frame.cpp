// Drawing one whole frame from the clock: grid, deformers, texture mapping, the
// crossfade with the background and the saturating add of the text picture.
#include "app/frame.h"

#include "app/schedule.h"
#include "common/kernels.h"

void frame_draw_with(const Kernels& kernels, Pixel* frame, Grid* grid, const Pictures& pictures,
                     std::uint32_t ticks)
{
    const FrameParams p = frame_schedule(ticks);
    grid_plane(grid, p.offset_u, p.offset_v);
    grid_wave_with(kernels.deform, grid, p.wave_freq_x, p.wave_freq_y, p.wave_phase_x,
                   p.wave_phase_y, p.wave_amp);
    grid_ripple_with(kernels.deform, grid, p.ripple_freq, p.ripple_phase, p.ripple_amp);
    kernels.map(frame, FRAME_WIDTH, FRAME_HEIGHT, grid, pictures.texture);
    kernels.crossfade(frame, pictures.image, FRAME_PIXELS, p.weight);
    kernels.add(frame, pictures.text, FRAME_PIXELS);
}

void frame_draw(Pixel* frame, Grid* grid, const Pictures& pictures, std::uint32_t ticks)
{
    frame_draw_with(active_kernels(), frame, grid, pictures, ticks);
}
