// The sizes on a surface that the compositor scales by a fraction: it names its preferred
// scale in 120ths, the buffer is the surface's logical size times that, and the frame
// goes into it at the largest whole multiple that fits, so that every frame pixel is a
// whole block of the screen's pixels (at 1.25 a 640x480 window is 800x600 pixels, which
// hold the frame twice over, 640x480, centred). Pure arithmetic, kept apart for its tests.
#pragma once

#include <cstdint>

#include "platform/present/scale.h"

// The denominator of the compositor's preferred scale.
constexpr std::uint32_t SCALE_DENOMINATOR = 120;

struct SurfaceScaleSize {
    int buffer_w, buffer_h;  // physical pixels; 0 x 0 when the scale or size cannot be had
    int multiple;            // of the frame in the buffer; 0 when it is shrunk to fit
    ScaleRect place;         // the frame in the buffer, black around it
};

// logical x scale / 120, rounded half away from zero as the protocol asks for toplevels;
// 0 for a scale of 0 or a length past the int range.
int surface_scaled_length(int logical, std::uint32_t scale);

// The buffer for a surface of logical_w x logical_h at scale (in 120ths) and the place of
// a frame_w x frame_h frame in it.
SurfaceScaleSize surface_scale_size(int logical_w, int logical_h, std::uint32_t scale, int frame_w,
                                    int frame_h);
