// The viewer's keys for the views inside the frame, and the window's title that names the
// view with its frame's numbers: 1 the mapped texture alone, 2 after the crossfade, 3 the
// whole frame, G the grid over it, T the texture with the grid where it samples it.
#pragma once

#include <cstdint>
#include <string>

#include "app/frame/frame_view.h"
#include "platform/winapi.h"

struct ViewControls {
    FrameView view;
    FrameViewScratch* scratch = nullptr;  // made when a view first needs it
    std::string title_set;                // the title last put on the window; empty: none
};

// Chooses view for the start (--stage, --grid). 0, with a line on stderr, when the memory
// for it cannot be had; the view is then the whole frame.
int view_controls_start(ViewControls* controls, const FrameView& view);

// Acts on a view key (the first press, not its repeats). 1 when wParam was one of them.
int view_controls_key(ViewControls* controls, WPARAM key);

// The window's title for the frame of ticks: title for the whole frame, else title, the
// view and the frame's numbers; fps (" - 60 fps", or empty) after either.
std::string view_controls_title(const ViewControls& controls, const char* title,
                                std::uint32_t ticks, const std::string& fps);

// Gives the scratch back.
void view_controls_end(ViewControls* controls);
