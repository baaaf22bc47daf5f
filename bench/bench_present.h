// Presenting frames through the real display layer, counted for heap allocations.
#pragma once

#include <cstdint>

struct PresentCheck {
    bool opened;           // false when the display could not be opened
    int presents;          // frames presented while counting
    std::uint64_t allocs;  // allocations made by those presents
};

// present/fast, present/sdl and memcpy/fast/1440x1080: a 320x240 frame brought to a
// 1440x1080 window surface by our presenter and by SDL's software renderer, and memcpy
// of that window's pixels.
void register_present_benchmarks();

// Opens the display fullscreen at 320x240 on SDL's dummy video driver (nothing is shown,
// no X server is needed), presents frames at the depth it chose and counts the
// allocations of every present after the first.
PresentCheck bench_present_allocations(int presents);
