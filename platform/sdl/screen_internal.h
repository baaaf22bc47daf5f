// Inside the screen over SDL2: the record of one screen and the presenters behind it.
// Which presenter a screen has is chosen once, when it opens, from what the machine has.
#pragma once

#include <SDL.h>

#include "platform/present/pacing.h"
#include "platform/present/scale.h"
#include "platform/sdl/screen.h"

enum class Presenter {
    window_surface,  // our scaler straight into the window's own pixels; paced by us
    vsync_renderer,  // an accelerated renderer on a real GPU; its present waits itself
    paced_renderer,  // any other renderer (no window surface to be had); paced by us
    wayland_shm,     // our scaler into shared-memory buffers of our own on SDL's Wayland
                     // surface; paced by the compositor's frame callbacks
};

struct WaylandPresenter;

struct Screen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;     // null for the window surface
    WaylandPresenter* wayland = nullptr;  // for wayland_shm only
    Presenter presenter = Presenter::window_surface;
    int fullscreen = 0;
    std::uint32_t generation = 0;
    SDL_Rect windowed{};  // the window's place before it took the whole screen
    int logical_w = 0, logical_h = 0;
    bool whole_multiples = false;  // fullscreen at a whole multiple of the logical display
    Pacer pacer;
    bool presented = false;  // since the last frame that the message pump saw end
    // The window surface: what the plan was made for, and whether the whole surface (the
    // black around the picture) must reach the screen with the next present.
    bool push_whole = true;
    SDL_Surface* planned_surface = nullptr;  // with its size: SDL may reuse the address
    int planned_w = 0, planned_h = 0;
    ScaleRect place{0, 0, 0, 0};
    ScalePlan plan;
};

struct ScreenImage {
    Screen* screen;
    SDL_Texture* texture;  // null for the window surface, which needs none
    int width, height;
    ScreenLayout layout;
    std::uint32_t generation;
};

// Fullscreen on a real GPU: its renderer with vsync. Otherwise the window's own surface,
// in the desktop's format, which costs no OpenGL at all; on Wayland, where SDL has no
// such surface, our own shared-memory buffers. Where neither can be had, any renderer
// SDL gives, paced by us. *renderer is null for the window surface and wayland_shm
// (*wayland set), and null with paced_renderer when nothing can present.
Presenter presenter_choose(SDL_Window* window, int fullscreen, SDL_Renderer** renderer,
                           WaylandPresenter** wayland);

// Uploads the image's pixels into its texture and shows src of it: over the logical
// display in fullscreen, at the largest whole multiple that fits area (client
// coordinates) in a window. 1 on success.
int renderer_show(Screen* screen, ScreenImage* image, const void* pixels, int pitch,
                  const SDL_Rect& source, const SDL_Rect* area);

// The screen is paced at the frame's end while it is open (screen_pace.cpp): tracked by
// screen_open, untracked by screen_close. At most 4 screens are tracked at once.
void screen_pace_track(Screen* screen);
void screen_pace_untrack(const Screen* screen);

// Whether fullscreen screens are to show whole multiples of their logical display.
bool screen_whole_multiples_asked();

// The layout of an SDL pixel format, or none.
ScreenLayout screen_layout_of(Uint32 format);

// The window surface, for the window-surface presenter; null when SDL has none for the
// window (SDL's Wayland driver, for one), or it is in a layout that we do not write.
SDL_Surface* window_surface_get(SDL_Window* window);

// The picture's rectangle in a target of width x height physical pixels: fullscreen (or
// without area) over the whole target with the aspect kept, or at a whole multiple with
// --integer; windowed at the largest whole multiple that fits area (client coordinates).
ScaleRect screen_picture_place(const Screen& screen, int width, int height, const SDL_Rect& src,
                               const SDL_Rect* area);

// Shows src of the image's pixels in the window's surface: fullscreen over the whole
// surface with the aspect kept, windowed at the largest whole multiple that fits area
// (client coordinates). 1 on success.
int window_surface_show(Screen* screen, const ScreenImage& image, const std::uint8_t* pixels,
                        int pitch, const SDL_Rect& src, const SDL_Rect* area);
