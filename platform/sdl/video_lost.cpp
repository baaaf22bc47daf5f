// A lost display, told the same way on X11 and Wayland. Xlib calls its I/O error handler
// when the server's connection breaks and ends the process when the handler returns, so
// ours never returns. SDL's Wayland driver turns a broken connection into a quit request,
// which alone cannot be told from a close; the connection's own error state tells it.
#include "platform/sdl/video_lost.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/failure.h"
#include "platform/sdl/failure_internal.h"

namespace {

extern "C" int on_x_connection_broken(Display*) { screen_report_lost(); }

// wl_display_get_error of the libwayland-client that SDL loaded, or null when it is not
// loaded (SDL loads it at run time, so the program does not link it).
using WaylandErrorFn = int (*)(wl_display*);
WaylandErrorFn wayland_error_fn()
{
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return nullptr;
    auto fn = reinterpret_cast<WaylandErrorFn>(dlsym(library, "wl_display_get_error"));
    dlclose(library);  // only drops the reference that RTLD_NOLOAD took
    return fn;
}

}  // namespace

void screen_watch_for_loss()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    failure_display_had(driver);
    if (driver != nullptr && SDL_strcmp(driver, "x11") == 0) {
        XSetIOErrorHandler(on_x_connection_broken);
    }
}

bool screen_display_gone(std::uint32_t sdl_window_id)
{
    SDL_Window* window = SDL_GetWindowFromID(sdl_window_id);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_WAYLAND) {
        return false;
    }
    const WaylandErrorFn error_of = wayland_error_fn();
    return error_of != nullptr && error_of(info.info.wl.display) != 0;
}

void screen_report_lost()
{
    failure_note_lost();
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, platform_display_failure());
    std::fflush(stderr);
    _exit(1);
}
