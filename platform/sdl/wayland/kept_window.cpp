/*
 * Parks at most one window in a static pointer until the next request for a window takes it and
 * applies the new title, size and flags.
 */
#include "platform/sdl/wayland/kept_window.h"

#include "platform/sdl/wayland/gl_free_window.h"

namespace {

SDL_Window* kept = nullptr;

}  // namespace

bool kept_window_keep(SDL_Window* window)
{
    if (kept != nullptr || !wayland_driver_current()) return false;
    kept = window;
    return true;
}

SDL_Window* kept_window_take(const char* title, int client_w, int client_h, Uint32 flags)
{
    SDL_Window* window = kept;
    if (window == nullptr) return nullptr;
    // Emptied so that the window belongs to the caller alone and a later keep can succeed.
    kept = nullptr;
    SDL_SetWindowTitle(window, title);
    SDL_SetWindowBordered(window, (flags & SDL_WINDOW_BORDERLESS) != 0 ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowResizable(window, (flags & SDL_WINDOW_RESIZABLE) != 0 ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(window, client_w, client_h);
    if ((flags & SDL_WINDOW_SHOWN) != 0) SDL_ShowWindow(window);
    return window;
}
