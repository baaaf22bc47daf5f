// Inside the layer: a display that goes away while the program runs. That is a failure
// on every window system: one line on stderr that names the display and says that it
// was lost, and exit status 1.
#pragma once

#include <cstdint>

// Called once SDL's video system runs on a display: an X11 connection that breaks ends
// the program as a lost display (Xlib's default would print its own words).
void screen_watch_for_loss();

// Whether SDL's request to quit means that the window's display has gone: on Wayland SDL
// asks to quit when the compositor's connection breaks.
bool screen_display_gone(std::uint32_t sdl_window_id);

// Writes the line and ends the process with status 1 at once: nothing of the display
// can be given back any more.
[[noreturn]] void screen_report_lost();
