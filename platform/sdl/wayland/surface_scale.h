// The buffer of a surface that the compositor scales by a fraction: it names its preferred
// scale in 120ths and the buffer is the surface's logical size times that (at 1.25 a
// 640x480 window is 800x600 pixels). The frame then goes into it where the screen puts a
// picture in any buffer, at the largest whole multiple that fits (screen_picture_place),
// so that every frame pixel is a whole block of the screen's pixels. Pure arithmetic,
// kept apart for its tests.
#pragma once

#include <cstdint>

// The denominator of the compositor's preferred scale.
constexpr std::uint32_t SCALE_DENOMINATOR = 120;

struct SurfaceScaleSize {
    int buffer_w, buffer_h;  // physical pixels; 0 x 0 when the scale or size cannot be had
};

// logical x scale / 120, rounded half away from zero as the protocol asks for toplevels;
// 0 for a scale of 0 or a length past the int range.
int surface_scaled_length(int logical, std::uint32_t scale);

// The buffer for a surface of logical_w x logical_h at scale (in 120ths).
SurfaceScaleSize surface_scale_size(int logical_w, int logical_h, std::uint32_t scale);
