// The display: the window, the DirectDraw objects and surfaces (fullscreen flip chain or
// windowed offscreen surface), presenting frames, the window procedure and giving the
// display back. DisplayState is the one record of it, shared by these operations.
#pragma once

#include <cstdint>

#include "common/pixel.h"
#include "display/convert/convert.h"
#include "platform/ddraw.h"
#include "platform/winapi.h"

// Clear-and-flip passes over the flip chain at set-up: each pass clears the back buffer
// and brings it to the front, so two passes leave both buffers black.
constexpr int DISPLAY_CLEAR_PASSES = 2;

struct DisplayState {
    std::int32_t width;       // display width in pixels, also every frame's width
    std::int32_t height;      // display height, also every frame's height
    std::int32_t fullscreen;  // 1: fullscreen flip chain; 0: windowed
    std::int32_t active;      // nonzero while the program is the active application
    HINSTANCE instance;
    HWND window;
    HMODULE ddraw_library;  // never unloaded
    IDirectDraw* ddraw;
    IDirectDrawSurface* primary;       // front of the chain, or the desktop
    IDirectDrawSurface* back_surface;  // back buffer, or the offscreen plain surface
    IDirectDrawClipper* clipper;       // windowed only
    DDPIXELFORMAT pixel_format;        // the primary's
    LineConverter converter;           // for pixel_format
};

// All zero at program start except fullscreen, which is 1.
extern DisplayState display_state;

// Makes the window, the DirectDraw object and the surfaces, clears the flip chain
// (fullscreen) and chooses the converter. 1 when the display is ready, 0 at the first
// step that fails (nothing made before it is given back). Called once.
int display_open(const char* title, std::int32_t width, std::int32_t height,
                 std::int32_t fullscreen);

// Converts the frame (width x height Pixels, no gap between rows) line by line into the
// back surface, then flips (fullscreen) or blits it into the window (windowed). Skipped
// while inactive in fullscreen. Allocates nothing.
void display_present(const Pixel* pixels);

// The same present with the lines drawn in place of converted: between the lock and the
// unlock, draw(the back surface's lines in its own format, context) fills width x height
// pixels of them. Nothing is drawn when display_present would convert nothing (inactive
// in fullscreen, or a lock without memory), so a frame that nobody sees costs nothing.
using DisplayDrawFn = void (*)(const SurfaceLines& lines, const void* context);
void display_present_drawn(DisplayDrawFn draw, const void* context);

// The window procedure of the one window (class "morvit").
LRESULT CALLBACK display_wndproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Gives the display back and opens it again, at the same size, fullscreen or in a
// window. The cursor is as a single open in that mode leaves it. 1 on success; 0 when
// the new open failed, as display_open fails.
int display_reopen(const char* title, std::int32_t fullscreen);

// After an open that failed (display_reopen's too): gives back whatever it made, however
// far it got, and opens the display again at its size, fullscreen or in a window, as
// display_open does. 1 on success.
int display_recover(const char* title, std::int32_t fullscreen);

// Releases the primary and the DirectDraw object, destroys the window, unregisters the
// class and shows the cursor again. Called once, after a successful display_open.
void display_close();
