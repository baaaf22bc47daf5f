// Inside the layer: what it asks of the X server beside SDL.
#pragma once

struct SDL_Window;

// Whether the window's system has a window manager to honour a fullscreen request; true
// for any window system but X11.
bool window_manager_present(SDL_Window* window);

// Whether the window manager holds the window fullscreen (_NET_WM_STATE_FULLSCREEN in its
// state), as its own key or menu can; false for any window system but X11.
bool window_manager_fullscreen(SDL_Window* window);

// Asks the window manager to take the window's positions as its inside's (StaticGravity),
// not its frame's, from the window's making on: a window moved to a place taken from
// another one lands where that one's inside was, whatever frame the window manager draws
// around it. Nothing for any window system but X11.
void window_place_by_inside(SDL_Window* window);

// Whether the X server holds the key (an SDL keycode of a key that has a keysym of its
// own, such as F11 or Enter) down now, whatever window it went to; false for any window
// system but X11, whose own events say so.
bool window_key_down(SDL_Window* window, int sdl_keycode);
