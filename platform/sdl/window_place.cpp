// Where a window lies on the screen and how much of the screen windows may use: the outer
// rectangle that SetWindowPos takes, and the work area, the screen less what the desktop
// keeps for its own panels. A framed window that the window manager makes fullscreen
// keeps the rectangle it had before, for the window that follows the program's own
// fullscreen to take again.
#include <SDL.h>

#include "platform/sdl/linux/screen_x11.h"
#include "platform/sdl/window_internal.h"

namespace {

constexpr int PLACEMENTS = 8;

struct Placement {
    std::uint32_t sdl_id;  // 0: a free entry
    RECT before;           // the outer rectangle before the window manager's fullscreen
    bool held;             // the window manager holds the window fullscreen
};

Placement placements[PLACEMENTS];

// The window's entry, made in a free one (or one of a window that is gone) when needed.
Placement* placement_of(std::uint32_t id)
{
    Placement* free_entry = nullptr;
    for (Placement& p : placements) {
        if (p.sdl_id == id) return &p;
        if (free_entry == nullptr && (p.sdl_id == 0 || window_from_sdl_id(p.sdl_id) == nullptr)) {
            free_entry = &p;
        }
    }
    if (free_entry != nullptr) *free_entry = Placement{id, RECT{}, false};
    return free_entry;
}

BOOL current_rect(HWND window, SDL_Window* sdl, RECT* rect)
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(sdl, &x, &y);  // the client area's top-left, as ClientToScreen has it
    SDL_GetWindowSize(sdl, &w, &h);
    *rect = RECT{x, y, x + w, y + h};
    return AdjustWindowRect(rect, window_style(window), FALSE);
}

}  // namespace

bool window_note_placement(HWND window)
{
    SDL_Window* sdl = SDL_GetWindowFromID(window_sdl_id(window));
    Placement* p = sdl != nullptr ? placement_of(window_sdl_id(window)) : nullptr;
    if (p == nullptr || (window_style(window) & WS_CAPTION) != WS_CAPTION) {
        return false;
    }
    const bool held = window_manager_fullscreen(sdl);
    const bool newly_held = held && !p->held;
    p->held = held;
    if (!held) current_rect(window, sdl, &p->before);
    return newly_held;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    SDL_Window* sdl = SDL_GetWindowFromID(window_sdl_id(window));
    if (sdl == nullptr || rect == nullptr) {
        return FALSE;
    }
    for (const Placement& p : placements) {
        if (p.sdl_id == window_sdl_id(window) && p.held) {
            *rect = p.before;
            return TRUE;
        }
    }
    return current_rect(window, sdl, rect);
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
    *static_cast<RECT*>(param) = RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
    return TRUE;
}
