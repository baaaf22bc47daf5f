// The screen over SDL2. A screen presents a display's buffers in one window through one
// of four presenters, chosen when it opens (see presenter_choose): the window's own
// surface, filled by our scaler; on Wayland our scaler into shared-memory buffers of our
// own, paced by the compositor; an accelerated renderer with vsync on a real GPU; or,
// where none of these can be had, whatever renderer SDL gives, paced by us. Presents that
// the presenter does not hold to the refresh are paced here; frames that present nothing are
// paced in screen_pace.cpp. Render resets are counted by an event watch so that surfaces
// can report themselves lost.
#include <SDL.h>

#include <new>

#include "platform/sdl/linux/screen_x11.h"
#include "platform/sdl/screen_internal.h"
#include "platform/sdl/wayland/shm_presenter.h"
#include "platform/sdl/window_internal.h"

namespace {

std::uint32_t presents = 0;

int SDLCALL screen_watch(void* data, SDL_Event* event)
{
    auto* screen = static_cast<Screen*>(data);
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
        ++screen->generation;
    }
    // The window system may have dropped what lay around the picture.
    if (event->type == SDL_WINDOWEVENT &&
        event->window.windowID == SDL_GetWindowID(screen->window) &&
        (event->window.event == SDL_WINDOWEVENT_EXPOSED ||
         event->window.event == SDL_WINDOWEVENT_SHOWN ||
         event->window.event == SDL_WINDOWEVENT_RESTORED)) {
        screen->push_whole = true;
    }
    return 0;
}

int refresh_rate(SDL_Window* window)
{
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(SDL_max(0, SDL_GetWindowDisplayIndex(window)), &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

// Covers the window's display. The window is moved and sized to the display's bounds
// itself, and asked for the fullscreen state where a window manager would honour it: on
// an X server without one the state changes nothing, and SDL waits a tenth of a second
// for an answer that never comes.
bool enter_fullscreen(SDL_Window* window, SDL_Rect* windowed)
{
    SDL_GetWindowPosition(window, &windowed->x, &windowed->y);
    SDL_GetWindowSize(window, &windowed->w, &windowed->h);
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(SDL_max(0, SDL_GetWindowDisplayIndex(window)), &bounds) == 0) {
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
    }
    if (!window_manager_present(window)) {
        return true;  // the window already covers the display, and nobody would answer
    }
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void leave_fullscreen(SDL_Window* window, const SDL_Rect& windowed)
{
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, windowed.w, windowed.h);
    SDL_SetWindowPosition(window, windowed.x, windowed.y);
}

}  // namespace

ScreenLayout screen_desktop_layout(HWND window)
{
    SDL_Window* sdl = SDL_GetWindowFromID(window_sdl_id(window));
    return sdl != nullptr ? screen_layout_of(SDL_GetWindowPixelFormat(sdl)) : ScreenLayout::none;
}

Screen* screen_open(HWND window, int fullscreen, int logical_w, int logical_h)
{
    SDL_Window* sdl = SDL_GetWindowFromID(window_sdl_id(window));
    if (sdl == nullptr) {
        return nullptr;
    }
    SDL_Rect windowed{};
    if (fullscreen && !enter_fullscreen(sdl, &windowed)) {
        leave_fullscreen(sdl, windowed);
        return nullptr;
    }
    // Nearest pixels when a renderer scales the logical display up to the screen.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Renderer* renderer = nullptr;
    WaylandPresenter* wayland = nullptr;
    const Presenter presenter = presenter_choose(sdl, fullscreen, &renderer, &wayland);
    Screen* screen =
        presenter == Presenter::window_surface || renderer != nullptr || wayland != nullptr
            ? new (std::nothrow) Screen
            : nullptr;
    if (screen == nullptr) {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        wayland_presenter_close(wayland);
        if (fullscreen) {
            leave_fullscreen(sdl, windowed);
        }
        return nullptr;
    }
    screen->window = sdl;
    screen->renderer = renderer;
    screen->wayland = wayland;
    screen->presenter = presenter;
    screen->fullscreen = fullscreen;
    screen->windowed = windowed;
    pacer_init(&screen->pacer, refresh_rate(sdl));
    if (fullscreen) {
        screen_set_logical(screen, logical_w, logical_h);
    }
    SDL_AddEventWatch(screen_watch, screen);
    screen_pace_track(screen);
    return screen;
}

void screen_close(Screen* screen)
{
    if (screen == nullptr) {
        return;
    }
    screen_pace_untrack(screen);
    SDL_DelEventWatch(screen_watch, screen);
    if (screen->renderer != nullptr) {
        SDL_DestroyRenderer(screen->renderer);
    }
    wayland_presenter_close(screen->wayland);
    if (screen->fullscreen) {
        leave_fullscreen(screen->window, screen->windowed);
    }
    delete screen;
}

void screen_set_logical(Screen* screen, int logical_w, int logical_h)
{
    screen->logical_w = logical_w;
    screen->logical_h = logical_h;
    // The renderers scale with the aspect kept: the logical display fills the screen's
    // height or width, with black bars on the other axis. The window surface does the same
    // in window_surface_show.
    screen->whole_multiples = screen_whole_multiples_asked();
    if (screen->renderer != nullptr) {
        SDL_RenderSetLogicalSize(screen->renderer, logical_w, logical_h);
        SDL_RenderSetIntegerScale(screen->renderer, screen->whole_multiples ? SDL_TRUE : SDL_FALSE);
    }
}

std::uint32_t screen_generation(const Screen* screen) { return screen->generation; }

int screen_show(Screen* screen, ScreenImage* image, const void* pixels, int pitch, const RECT* src,
                const RECT* dst)
{
    if (screen->presenter == Presenter::window_surface ||
        screen->presenter == Presenter::paced_renderer) {
        pacer_wait(&screen->pacer, pace_clock_monotonic());
    }
    screen->presented = true;
    ++presents;
    SDL_Rect source{0, 0, image->width, image->height};
    if (src != nullptr) {
        const SDL_Rect asked{src->left, src->top, src->right - src->left, src->bottom - src->top};
        if (!SDL_IntersectRect(&asked, &source, &source)) {
            return 1;  // nothing of the image to show
        }
    }
    SDL_Rect area{};
    if (dst != nullptr) {
        area = SDL_Rect{dst->left, dst->top, dst->right - dst->left, dst->bottom - dst->top};
    }
    if (screen->presenter == Presenter::wayland_shm) {
        return wayland_presenter_show(screen, *image, static_cast<const std::uint8_t*>(pixels),
                                      pitch, source, dst != nullptr ? &area : nullptr);
    }
    if (screen->presenter == Presenter::window_surface) {
        return window_surface_show(screen, *image, static_cast<const std::uint8_t*>(pixels), pitch,
                                   source, dst != nullptr ? &area : nullptr);
    }
    return renderer_show(screen, image, pixels, pitch, source, dst != nullptr ? &area : nullptr);
}

std::uint32_t screen_presents() { return presents; }
