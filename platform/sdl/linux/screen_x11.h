// Inside the layer: what it asks of the X server beside SDL.
#pragma once

struct SDL_Window;

// Whether the window's system has a window manager to honour a fullscreen request; true
// for any window system but X11.
bool window_manager_present(SDL_Window* window);

// Whether the window manager holds the window fullscreen (_NET_WM_STATE_FULLSCREEN in its
// state), as its own key or menu can; false for any window system but X11.
bool window_manager_fullscreen(SDL_Window* window);
