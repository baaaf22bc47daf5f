// One step of the demo: the frame of one clock value drawn and handed to a presenter.
// The desktop's loop takes a step a turn, between its message pumps; the browser takes
// one per animation frame of the page. Nothing is kept from one step to the next: the
// frame is a function of the clock alone.
#pragma once

#include <cstdint>

#include "app/frame.h"

struct FrameScene {
    Pixel* frame;  // FRAME_WIDTH x FRAME_HEIGHT, pitch FRAME_WIDTH
    Grid* grid;    // one for FRAME_WIDTH x FRAME_HEIGHT
    const Pictures* pictures;
};

// Shows a drawn frame: the desktop's display_present, the page's canvas.
using FramePresenter = void (*)(const Pixel* frame);

// Draws the frame for ticks with active_kernels() and presents it.
void frame_step(const FrameScene& scene, std::uint32_t ticks, FramePresenter present);
