// Where a window lies on the screen and how much of the screen windows may use: the outer
// rectangle that SetWindowPos takes, and the work area, the screen less what the desktop
// keeps for its own panels.
#include <SDL.h>

#include "platform/sdl/win_window_internal.h"

BOOL GetWindowRect(HWND window, RECT* rect)
{
    SDL_Window* sdl = SDL_GetWindowFromID(window_sdl_id(window));
    if (sdl == nullptr || rect == nullptr) {
        return FALSE;
    }
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(sdl, &x, &y);  // the client area's top-left, as ClientToScreen has it
    SDL_GetWindowSize(sdl, &w, &h);
    *rect = RECT{x, y, x + w, y + h};
    return AdjustWindowRect(rect, window_style(window), FALSE);
}

BOOL SystemParametersInfoA(UINT action, UINT, void* param, UINT)
{
    if (action != SPI_GETWORKAREA || param == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return FALSE;
    }
    // The screen of the program's window; the first screen before there is one.
    SDL_Window* sdl = SDL_GetWindowFromID(window_sdl_id(window_first()));
    const int index = sdl != nullptr ? SDL_max(0, SDL_GetWindowDisplayIndex(sdl)) : 0;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(index, &usable) != 0) {
        return FALSE;
    }
    *static_cast<RECT*>(param) =
        RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
    return TRUE;
}
