// Helpers of the platform tests: SDL's "dummy" video driver (no X server), a window
// procedure that records what reaches it, and SDL events pushed as the window system
// would deliver them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/winapi.h"

struct Delivered {
    HWND window;
    UINT message;
    WPARAM wparam;
};

// Every message that recording_wndproc received, in order.
std::vector<Delivered>& delivered();

// Records the message; refuses WM_SYSCOMMAND when refuse_screen_saver is set, and passes
// everything else on to DefWindowProcA.
LRESULT CALLBACK recording_wndproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
extern bool refuse_screen_saver;

// Registers class name for recording_wndproc and makes a window of it (style as given,
// outer rectangle (x, y, width, height)).
HWND make_window(const char* name, DWORD style, int x, int y, int width, int height);

// Pushes SDL events: a window event (SDL_WINDOWEVENT_*) for the window of that title
// (make_window gives its name as the title), a key press of Escape or of another key, a
// quit request, a reset of the render targets.
void push_window_event(const char* title, int sdl_window_event);
void push_key_down(bool escape);
void push_quit();
void push_render_reset();
