// Random pixels for the tests of the pixel routines: each byte is 0x00, 0xFF or any value,
// so that saturation and the 255 corner cases turn up often.
#pragma once

#include <cstdint>
#include <random>

#include "common/pixel.h"

inline Pixel biased_pixel(std::mt19937& rng)
{
    Pixel p = 0;
    for (int k = 0; k < 4; ++k) {
        const std::uint32_t pick = rng() % 4;
        const std::uint32_t byte = pick == 0 ? 0x00u : pick == 1 ? 0xFFu : rng() & 0xFFu;
        p |= byte << (8 * k);
    }
    return p;
}
