// The frame schedule: every argument of a frame's grid and blend operations as a pure
// function of the millisecond clock.
#pragma once

#include <cstdint>

struct FrameParams {
    double t_double;           // ticks * 0.001f in double precision
    float t;                   // t_double rounded to single
    float offset_u, offset_v;  // grid_plane
    float wave_freq_x, wave_freq_y, wave_phase_x, wave_phase_y, wave_amp;  // grid_wave
    float ripple_freq, ripple_phase, ripple_amp;                           // grid_ripple
    std::int32_t weight;  // blend_crossfade, 0..254
};

FrameParams frame_schedule(std::uint32_t ticks);
