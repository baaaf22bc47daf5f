// The frame that a screenshot shows scaled by the nearest-pixel scaler into a rectangle of
// the screen, with black around it: how the fullscreen frame looks on a screen larger
// than the frame, at any factor.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/present/scale.h"
#include "x11_probe.h"

// Samples the frame out of place (the scaler's plan says which screen pixel shows which
// frame pixel) and checks every screen pixel: each one in place the colour of the frame
// pixel it shows, each one outside it black. False, with *frame unchanged, when any
// differs or place does not lie on the screen.
bool frame_scaled_in(const Screenshot& shot, const ScaleRect& place,
                     std::vector<std::uint32_t>* frame);
