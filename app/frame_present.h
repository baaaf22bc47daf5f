// One frame of the demo brought to the display: drawn straight into the display's
// locked back buffer, in its format, then shown.
#pragma once

#include <cstdint>

#include "app/frame.h"

// Draws the frame for ticks with active_kernels() into the back surface between its lock
// and unlock, then flips or blits it (display_present_drawn). scratch (FRAME_WIDTH x
// FRAME_HEIGHT) takes the scalar table's stages; the other tables never touch it. While
// the present is skipped (inactive in fullscreen, no surface memory) nothing is drawn.
void frame_present(Pixel* scratch, Grid* grid, const Pictures& pictures, std::uint32_t ticks);
