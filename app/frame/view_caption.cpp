// The view's caption, written from the frame's own schedule so that its numbers are
// those the frame was drawn with.
#include "app/frame/view_caption.h"

#include <cstdio>

#include "app/frame/schedule.h"

std::string frame_view_caption(const FrameView& view, std::uint32_t ticks)
{
    const FrameParams p = frame_schedule(ticks);
    const bool overlay = view.grid && view.stage != FrameStage::texture;
    // + 0.0 turns the phases' -0 at clock 0 into 0, which reads as it should.
    const auto number = [](float value) { return static_cast<double>(value) + 0.0; };
    // 200 bytes hold the longest: every number has at most 10 digits before the point
    // (the offsets stay below 4.3e8 for clock values below 2^32).
    char text[200];
    std::snprintf(text, sizeof text,
                  "%s%s | clock %u | t %.3f | weight %d | plane %.2f %.2f | wave phase %.3f "
                  "%.3f | ripple phase %.3f",
                  frame_stage_name(view.stage), overlay ? " + grid" : "",
                  static_cast<unsigned>(ticks), number(p.t), static_cast<int>(p.weight),
                  number(p.offset_u), number(p.offset_v), number(p.wave_phase_x),
                  number(p.wave_phase_y), number(p.ripple_phase));
    return text;
}
