// Presenting frames through the real display layer, counted for heap allocations.
#pragma once

#include <cstdint>

struct PresentCheck {
    bool opened;           // false when the display could not be opened
    int presents;          // frames presented while counting
    std::uint64_t allocs;  // allocations made by those presents
};

// Opens the display fullscreen at 320x240 on SDL's dummy video driver (nothing is shown,
// no X server is needed), presents frames at the depth it chose and counts the
// allocations of every present after the first.
PresentCheck bench_present_allocations(int presents);
