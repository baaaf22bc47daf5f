// Inside the display: the pieces that display_open, display_present and display_wndproc
// share across their files.
#pragma once

#include "display/display.h"

// The class that display_open registers and display_close unregisters.
inline constexpr const char* DISPLAY_CLASS_NAME = "morvit";

// Makes the primary and the back buffer (fullscreen, then clears the chain; bytes_per_pixel
// is that of the mode set) or the offscreen surface and the clipper (windowed).
// false when a surface cannot be made.
bool display_open_surfaces(std::uint32_t bytes_per_pixel);

// Locks back_surface: its first line, or null when the lock gives no memory; *pitch is
// the distance between lines in bytes.
std::uint8_t* display_lock_back(LONG* pitch);

// Blits the whole offscreen surface onto window's client area, wherever the window is now.
void display_show_in_window(HWND window);

// Puts display_state back to its values at program start, for an open after a close.
void display_state_reset();
