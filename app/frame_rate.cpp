// The frame-rate readout's count: frames over the milliseconds they took.
#include "app/frame_rate.h"

#include "app/clock_control.h"

int frame_rate_count(FrameRate* rate, std::uint32_t now, std::uint32_t* per_second)
{
    if (!rate->started) {
        *rate = FrameRate{now, 0, true};
        return 0;
    }
    ++rate->frames;
    const std::uint32_t elapsed = now - rate->since;  // the clock may wrap in between
    if (elapsed < CLOCK_SECOND_MS) return 0;
    const std::uint64_t scaled = std::uint64_t{rate->frames} * CLOCK_SECOND_MS + elapsed / 2;
    *per_second = static_cast<std::uint32_t>(scaled / elapsed);
    *rate = FrameRate{now, 0, true};
    return 1;
}
