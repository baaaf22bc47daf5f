// The Wayland objects behind an SDL window, kept apart from the code that uses them:
// SDL_syswm.h brings Xlib's headers with it, whose Screen is not ours.
#pragma once

#include <SDL.h>

struct wl_display;
struct wl_surface;

// The window's connection and surface; false when the window is not on Wayland.
bool wayland_window_handles(SDL_Window* window, wl_display** display, wl_surface** surface);
