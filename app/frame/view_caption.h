// The line that names a view and gives the numbers of its frame, which the desktop puts
// in the window's title and the page in a corner: the view, the clock value, the frame
// time t, the crossfade weight, and the schedule's plane offsets and phases.
#pragma once

#include <cstdint>
#include <string>

#include "app/frame/frame_view.h"

// "map + grid | clock 5000 | t 5.000 | weight 94 | plane 500.00 -7.49 | wave phase -2.500
// -2.500 | ripple phase 15.000" (on one line): the view's name, "+ grid" with the overlay,
// and the numbers of the frame for ticks.
std::string frame_view_caption(const FrameView& view, std::uint32_t ticks);
