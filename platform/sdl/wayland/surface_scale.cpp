/*
 * Converts logical window sizes to buffer pixels in 64-bit integers; adding half the denominator
 * first makes the division round: 3 at 150 gives 510 / 120 = 4.
 */
#include "platform/sdl/wayland/surface_scale.h"

#include <climits>

int surface_scaled_length(int logical, std::uint32_t scale)
{
    if (logical <= 0 || scale == 0) return 0;
    // Below 2^31 x 2^32: no wrap in 64 bits.
    const std::uint64_t scaled =
        (static_cast<std::uint64_t>(logical) * scale + SCALE_DENOMINATOR / 2) / SCALE_DENOMINATOR;
    return scaled > INT_MAX ? 0 : static_cast<int>(scaled);
}

SurfaceScaleSize surface_scale_size(int logical_w, int logical_h, std::uint32_t scale)
{
    SurfaceScaleSize size{surface_scaled_length(logical_w, scale),
                          surface_scaled_length(logical_h, scale)};
    // A side of 0 empties both, so no half-valid size is returned.
    if (size.buffer_w == 0 || size.buffer_h == 0) size.buffer_w = size.buffer_h = 0;
    return size;
}
