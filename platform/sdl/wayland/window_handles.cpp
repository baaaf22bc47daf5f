/*
 * Gets a window's native Wayland handles through SDL.
 */
#include "platform/sdl/wayland/window_handles.h"

#include <SDL_syswm.h>

bool wayland_window_handles(SDL_Window* window, wl_display** display, wl_surface** surface)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
    *display = info.info.wl.display;
    *surface = info.info.wl.surface;
    return true;
}
