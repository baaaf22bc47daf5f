// Inside the layer: noting why a display service failed, and choosing SDL's video driver
// before the video system starts.
#pragma once

#include <cstdint>
#include <string>

// The video system could not be started: which display was asked for. SDL's reason only
// names the drivers it tried, so it is left out.
void failure_note_no_display();
// The run has had a display, through SDL's video driver of that name; a display that
// cannot be had after that is one that was lost.
void failure_display_had(const char* driver);
// The display that the run had is gone.
void failure_note_lost();
// The display that SDL's video driver of that name talks to, for the user ("the X11
// display ':0'", from the environment); empty for a driver that names none.
std::string failure_display_name(const char* driver);
// A display service failed inside SDL: what failed, on which display, then SDL's own
// reason. The reasons below name the display the same way.
void failure_note_sdl(const char* what);
// No display mode of width x height at any of the depths tried since the last mode set;
// each failing SetDisplayMode adds its depth, a successful one forgets them.
void failure_note_mode(std::uint32_t width, std::uint32_t height, std::uint32_t bits);
void failure_mode_set();

// Keeps SDL from trying a Wayland connection that cannot exist (no XDG_RUNTIME_DIR and no
// socket path in WAYLAND_DISPLAY): the attempt only prints a warning about it. A driver
// named in SDL_VIDEODRIVER is left alone.
void failure_choose_video_driver();
