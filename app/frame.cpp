// Drawing one whole frame from the clock: grid, deformers, texture mapping, the
// crossfade with the background and the saturating add of the text picture.
#include "app/schedule.h"


FrameStages frame_stages_for(SimdLevel level)
{
    return FrameStages{deform_kernels_for(level), grid_map_for(level), blend_crossfade_for(level),
                       blend_add_for(level)};
}

void frame_draw_with(const FrameStages& stages, Pixel* frame, Grid* grid,
                     const Pictures& pictures, std::uint32_t ticks)
{
    const FrameParams p = frame_schedule(ticks);
    grid_plane(grid, p.offset_u, p.offset_v);
    grid_wave_with(stages.deform, grid, p.wave_freq_x, p.wave_freq_y, p.wave_phase_x,
                   p.wave_phase_y, p.wave_amp);
    grid_ripple_with(stages.deform, grid, p.ripple_freq, p.ripple_phase, p.ripple_amp);
    stages.map(frame, FRAME_WIDTH, FRAME_HEIGHT, grid, pictures.texture);
    stages.crossfade(frame, pictures.image, FRAME_PIXELS, p.weight);
    stages.add(frame, pictures.text, FRAME_PIXELS);
}

void frame_draw(Pixel* frame, Grid* grid, const Pictures& pictures, std::uint32_t ticks)
{
    static const FrameStages fast = frame_stages_for(simd_active());
    frame_draw_with(fast, frame, grid, pictures, ticks);
}
