// Frames counted against the system's millisecond clock, for a readout once a second.
#pragma once

#include <cstdint>

struct FrameRate {
    std::uint32_t since = 0;   // the clock when the count began
    std::uint32_t frames = 0;  // frames presented since then
    bool started = false;
};

// Counts one frame presented at now. Once a second has passed since the count began,
// gives the frames a second over that time (rounded to the nearest whole number) in
// *per_second, begins a new count and returns 1; else 0.
int frame_rate_count(FrameRate* rate, std::uint32_t now, std::uint32_t* per_second);
