// What the layer asks of the X server beside SDL: whether a window manager runs, and
// whether it holds a window fullscreen, which SDL does not tell; and that the manager
// place a window by its inside, as the layer's own coordinates are. Other window systems
// always have one (their compositor).
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "platform/sdl/linux/screen_x11.h"

namespace {

// The window that a _NET_SUPPORTING_WM_CHECK property of `of` names, or None.
Window check_window(Display* display, Window of, Atom check)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) != Success) {
        return None;
    }
    Window named = None;
    if (data != nullptr && type == XA_WINDOW && format == 32 && count == 1) {
        named = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return named;
}

}  // namespace

bool window_manager_present(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    Display* display = info.info.x11.display;
    // A window manager that follows the desktop conventions names a window of its own on
    // the root, which names itself in turn (a stale name from one that has gone does not).
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    const Window named = check_window(display, DefaultRootWindow(display), check);
    return named != None && check_window(display, named, check) == named;
}

bool window_manager_fullscreen(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* display = info.info.x11.display;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", True);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (state == None || fullscreen == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, info.info.x11.window, state, 0, 64, False, XA_ATOM, &type,
                           &format, &count, &after, &data) != Success) {
        return false;
    }
    bool found = false;
    if (data != nullptr && type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) found = found || atoms[i] == fullscreen;
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

void window_place_by_inside(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) {
        return;
    }
    long supplied = 0;
    // SDL's own hints (the position, the sizes of a fixed window) are kept; with the
    // default NorthWestGravity a manager puts the frame's corner at the position, and a
    // window made again at its inside's place would creep down by the title bar (20 px
    // under openbox) at each fullscreen round trip.
    if (XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &supplied) == 0) {
        hints->flags = 0;
    }
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints);
    XFree(hints);
}

namespace {

KeySym keysym_of(int sdl_keycode)
{
    switch (sdl_keycode) {
    case SDLK_RETURN: return XK_Return;
    case SDLK_KP_ENTER: return XK_KP_Enter;
    case SDLK_F11: return XK_F11;
    default: return NoSymbol;
    }
}

}  // namespace

bool window_key_down(SDL_Window* window, int sdl_keycode)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const KeySym symbol = keysym_of(sdl_keycode);
    if (symbol == NoSymbol || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    const KeyCode code = XKeysymToKeycode(info.info.x11.display, symbol);
    char keys[32] = {};
    if (code == 0 || XQueryKeymap(info.info.x11.display, keys) == 0) {
        return false;
    }
    return (keys[code / 8] & (1 << (code % 8))) != 0;
}
