// The frame schedule: one frame time from the millisecond clock, and from it every
// argument of the frame's operations. Arithmetic is in double from the single-precision
// operands; a value becomes a float only where it is passed as one.
#include "app/frame/schedule.h"

#include <cmath>

namespace {

// Single-precision constants, used at their exact float values.
constexpr float MS_TO_SECONDS = 0.001f;  // 0.0010000000474974513
constexpr float WAVE_FREQ = 0.3f;        // 0.30000001192092896
constexpr float OFFSET_V_RATE = 0.1f;    // 0.10000000149011612
constexpr float RIPPLE_FREQ = 0.2f;      // 0.20000000298023224

constexpr double SCROLL_U = 100.0;
constexpr double SWING_V = 150.0;
constexpr double WAVE_PHASE_RATE = -0.5;
constexpr float WAVE_AMP = 30.0f;
constexpr double RIPPLE_PHASE_RATE = 3.0;
constexpr float RIPPLE_AMP = 8.0f;

// (sin t + 1) * 127 lies in [0, 254], so the truncation cannot overflow.
std::int32_t crossfade_weight(float t)
{
    const double swing = (std::sin(static_cast<double>(t)) + 1.0) * 127.0;
    return static_cast<std::int32_t>(swing);
}

}  // namespace

FrameParams frame_schedule(std::uint32_t ticks)
{
    FrameParams p{};
    p.t_double = static_cast<double>(ticks) * static_cast<double>(MS_TO_SECONDS);
    p.t = static_cast<float>(p.t_double);
    const double t = p.t;

    p.offset_u = static_cast<float>(SCROLL_U * t);
    p.offset_v =
        static_cast<float>(SWING_V * std::sin(p.t_double * static_cast<double>(OFFSET_V_RATE)));

    p.wave_freq_x = WAVE_FREQ;
    p.wave_freq_y = WAVE_FREQ;
    p.wave_phase_x = static_cast<float>(WAVE_PHASE_RATE * t);
    p.wave_phase_y = p.wave_phase_x;
    p.wave_amp = WAVE_AMP;

    p.ripple_freq = RIPPLE_FREQ;
    p.ripple_phase = static_cast<float>(RIPPLE_PHASE_RATE * t);
    p.ripple_amp = RIPPLE_AMP;

    p.weight = crossfade_weight(p.t);
    return p;
}
