// One step of the demo: the frame of one clock value drawn and handed to a presenter, or
// drawn into the lines that a presenter lends.
// The desktop's loop takes a step a turn, between its message pumps; the browser takes
// one per animation frame of the page. Nothing is kept from one step to the next: the
// frame is a function of the clock alone.
#pragma once

#include <cstdint>

#include "app/frame/frame.h"

struct FrameScene {
    Pixel* frame;  // FRAME_WIDTH x FRAME_HEIGHT, pitch FRAME_WIDTH
    Grid* grid;    // one for FRAME_WIDTH x FRAME_HEIGHT
    const Pictures* pictures;
};

// Shows a drawn frame: the desktop's display_present, the page's canvas.
using FramePresenter = void (*)(const Pixel* frame);

// Draws the frame for ticks with active_kernels() and presents it.
void frame_step(const FrameScene& scene, std::uint32_t ticks, FramePresenter present);

// Shows a frame drawn straight into lines of its own: the desktop's display_present_drawn,
// which calls draw(its back buffer's lines, context) between its lock and its unlock, and
// not at all when nothing would be shown (inactive in fullscreen, no surface memory).
using FrameDraw = void (*)(const SurfaceLines& lines, const void* context);
using FrameLinesPresenter = void (*)(FrameDraw draw, const void* context);

// Draws the frame for ticks with active_kernels() straight into the lines that present
// lends, in their format, so that no 32-bit copy of it is written first (scene.frame takes
// the scalar table's stages, and nothing else); when it lends none, nothing is drawn.
void frame_step_into(const FrameScene& scene, std::uint32_t ticks, FrameLinesPresenter present);
