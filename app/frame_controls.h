// What the viewer controls in the running demo: the keys that pause, step and save the
// frame, and the frame rate in the window's title.
#pragma once

#include <cstdint>
#include <string>

#include "app/clock_control.h"
#include "app/frame/frame.h"
#include "app/frame_rate.h"
#include "app/frame_shot_queue.h"
#include "app/view_controls.h"
#include "platform/winapi.h"

struct FrameControls {
    ClockControl clock;
    bool show_fps = false;
    FrameRate rate;
    std::uint32_t shown = 0;  // the clock value of the frame last presented
    bool save_asked = false;  // F12 since the last frame
    ViewControls views;       // the view keys' choice, and the title that names it
    std::string fps;          // " - 60 fps" once counted, for the title
    FrameShotQueue shots;     // the saves being written, waited for at its end
};

// Acts on a key message: Space pauses and resumes; while paused Left and Right step one
// refresh back and on, Page Up and Page Down one second; F12 asks for the frame on the
// screen to be saved; 1, 2, 3, G and T choose the view (view_controls.h). A held key's
// repeats step again, but neither pause, save nor change the view. 1 when the message
// was one of these keys.
int frame_controls_key(FrameControls* controls, const MSG& msg, std::uint32_t now);

// After the frame of controls->shown has been presented and the messages taken: saves
// that frame when F12 asked for it (a line on stderr says where, or why not), and with
// show_fps puts the frames a second after title in the window's title once a second; a
// view other than the whole frame puts its name and the frame's numbers there.
void frame_controls_after_frame(FrameControls* controls, Grid* grid, const Pictures& pictures,
                                const char* title, std::uint32_t now);
