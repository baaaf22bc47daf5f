// Inside the layer: what the message pump and the display need to know of the windows.
// No SDL type appears here; a window is named to SDL by its 32-bit window id.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

// The frame that a style puts around the client area: how far each edge of the outer
// rectangle lies outside the client rectangle (all four >= 0).
RECT window_frame_insets(DWORD style, BOOL menu);

// How many times DefWindowProcA has run since the program started.
std::uint32_t window_default_calls();

// The class's window procedure of a living window; null for null or a destroyed window.
WNDPROC window_procedure(HWND window);
// The style a living window was made with; 0 for null or a destroyed window.
DWORD window_style(HWND window);
// SDL's id of a living window, or 0.
std::uint32_t window_sdl_id(HWND window);
// The living window with that SDL id, or null.
HWND window_from_sdl_id(std::uint32_t id);
// The living window in the lowest slot, or null.
HWND window_first();

// A framed window moved or changed size: its rectangle is kept, unless the window manager
// now holds it fullscreen. True when the window manager has just made it fullscreen.
bool window_note_placement(HWND window);

// Called by DestroyWindow before the window goes, so that the message queue forgets the
// window's messages; the latest hook given counts.
using WindowDestroyHook = void (*)(HWND window);
void window_on_destroy(WindowDestroyHook hook);

// Inside the message pump.
void messages_pump();  // takes SDL's pending events into the queue

// Called each time PeekMessageA with PM_REMOVE finds the queue empty: a frame has ended.
// The screens register their pacing here, so that the pump need not know them; the
// latest hook given counts, and null removes it.
using FrameEndHook = void (*)();
void messages_on_frame_end(FrameEndHook hook);
