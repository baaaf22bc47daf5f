// The demo's frame loop: draw, compose and present a frame, empty the message queue,
// look at Escape; again until the quit message or Escape.
#pragma once

#include "app/frame.h"
#include "platform/winapi.h"

// Takes and dispatches the waiting messages. 1 as soon as WM_QUIT has been dispatched,
// leaving the messages behind it in the queue; 0 once the queue is empty.
int frame_loop_pump(MSG* msg);

// 1 while Escape is down or when it was pressed since the last look: all 16 bits of the
// key state count, so a press released again between two looks ends the loop too.
int frame_loop_escape();

// Frames until the quit message or Escape. frame is FRAME_WIDTH x FRAME_HEIGHT; the
// display must be open.
void frame_loop_run(Pixel* frame, Grid* grid, const Pictures& pictures);
