// The Wayland presenter: SDL keeps the window, its events and its wl_surface, and we
// attach buffers of our own to that surface. Each frame is scaled by our scaler straight
// into a wl_shm buffer of the window's size in physical pixels (at a whole output scale
// SDL sets the surface's buffer scale to it; at a fraction, see fractional_scale.h), and
// one commit goes out per wl_surface.frame callback: while the compositor sends none (a
// hidden window) nothing is committed. Our frame callbacks and buffer releases arrive on
// an event queue of our own, so that SDL's pump never sees them. No EGL and no SDL
// renderer touch the window.
#pragma once

#include <SDL.h>

#include <cstdint>

struct Screen;
struct ScreenImage;
struct WaylandPresenter;

// Null when the window is not on Wayland or the compositor offers no shared memory.
WaylandPresenter* wayland_presenter_open(SDL_Window* window);
void wayland_presenter_close(WaylandPresenter* presenter);

// Shows src of the image's pixels as window_surface_show does, once the compositor has
// asked for a frame (waiting up to two refreshes for it, else committing nothing). 1 on
// success; a connection that broke reports the display lost and ends the process.
int wayland_presenter_show(Screen* screen, const ScreenImage& image, const std::uint8_t* pixels,
                           int pitch, const SDL_Rect& src, const SDL_Rect* area);
