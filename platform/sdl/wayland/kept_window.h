// The window kept across a switch of modes on Wayland. A switch gives the display back
// and opens it again, which destroys the window and makes another; SDL 2.26 with libdecor
// crashes in a frame callback of the destroyed window's decorations, and a new toplevel
// costs the compositor a new map. So on Wayland a destroyed window stays, surface and
// decorations and all, showing its last frame, and the next window made takes it over.
#pragma once

#include <SDL.h>

// Keeps window in place of destroying it; false (nothing kept) when it is not on Wayland
// or a window is kept already.
bool kept_window_keep(SDL_Window* window);

// The kept window made over into one of client_w x client_h with flags (SDL_CreateWindow's)
// and title, or null when none is kept.
SDL_Window* kept_window_take(const char* title, int client_w, int client_h, Uint32 flags);
