// The demo's frame loop: draw, compose and present a frame, empty the message queue,
// look at Escape; again until the quit message or Escape. Alt+Enter and F11 switch the
// display between fullscreen and a window in between two frames.
#pragma once

#include <cstdint>

#include "app/frame/frame.h"
#include "app/frame_controls.h"
#include "platform/winapi.h"

// How the display is opened, and opened again on a switch.
struct DisplayChoice {
    const char* title;
    std::int32_t fullscreen;    // the mode asked for: 1 fullscreen, 0 a window
    std::int32_t window_scale;  // a window's client area is this many times the frame
    // The window's outer rectangle when it last gave way to fullscreen, which the next
    // window takes again.
    RECT window_rect{};
    bool window_rect_known = false;
};

// Opens the display of FRAME_WIDTH x FRAME_HEIGHT in the chosen mode; a window gets its
// client area of window_scale times that, lowered to fit the screen's work area, and is
// centred on it. 1 on success, as display_open.
int frame_loop_open_display(const DisplayChoice& choice);

// 1 for the key messages that ask for the other mode: Alt+Enter, and F11 with or without
// Alt; an auto-repeat of a held key does not count.
int frame_loop_is_switch_key(const MSG& msg);

// Takes and dispatches the waiting messages. 1 as soon as WM_QUIT has been dispatched,
// leaving the messages behind it in the queue; 0 once the queue is empty. *switch_asked
// (where given) is set to 1 when a switch key was among the messages dispatched; the
// viewer's keys act on *controls (where given).
int frame_loop_pump(MSG* msg, int* switch_asked = nullptr, FrameControls* controls = nullptr);

// 1 while Escape is down or when it was pressed since the last look: all 16 bits of the
// key state count, so a press released again between two looks ends the loop too.
int frame_loop_escape();

// Frames until the quit message or Escape, switching modes on the switch keys; a window
// that comes back from fullscreen has the place and size it had before. Each frame is the
// one of controls->clock, which the viewer's keys move. frame is FRAME_WIDTH x
// FRAME_HEIGHT; the display must be open as *choice says. 1 at a normal end; 0 when the
// display could not be opened again after a switch.
int frame_loop_run(Pixel* frame, Grid* grid, const Pictures& pictures, DisplayChoice* choice,
                   FrameControls* controls);
