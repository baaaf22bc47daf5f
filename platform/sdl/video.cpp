// The life of SDL's video system: started by the first window or DirectDraw object that
// needs a display, kept until the process ends. A start that finds no display (none
// named, only the invisible fallback drivers, or an X server that keeps hanging up)
// fails, and the caller reports why.
#include "platform/sdl/video.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/sdl/linux/end_signals.h"
#include "platform/sdl/video_lost.h"
#include "platform/sdl/video_start_env.h"
#include "platform/sdl/wayland/driver_choice.h"

namespace {

// With no display to be had, SDL falls back to drivers that show nothing to anyone. They
// serve only when asked for by name (SDL_VIDEODRIVER=dummy, as the headless tests do);
// otherwise the program must learn that it has no display.
bool invisible_fallback_driver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return true;
    }
    const bool invisible = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return invisible && (asked == nullptr || *asked == '\0');
}

// A loaded X server now and then hangs up a connection that it has just accepted; one
// failed attempt is not yet a display that cannot be had. 8 attempts 50 ms apart.
constexpr int CONNECT_ATTEMPTS = 8;
constexpr Uint32 CONNECT_RETRY_MS = 50;

// Started once and kept until the process ends, so that a switch of modes costs no new
// connection to the window system.
bool video_kept = false;

bool display_named()
{
    const char* x_display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return (x_display != nullptr && x_display[0] != '\0') ||
           (wayland != nullptr && wayland[0] != '\0');
}

bool video_connect()
{
    const VideoStartEnvironment start_environment;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    if (invisible_fallback_driver()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

void video_stop_at_exit() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

}  // namespace

int video_start()
{
    if (video_kept) return 1;
    if (wayland_refusal() != nullptr) return 0;
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The screen saver is governed per window, by its procedure's answers.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A window surface of the window system's own (shared memory on X11), not one that
    // SDL would build on an OpenGL renderer: on a software rasteriser that costs a core.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (int attempt = 1; !video_connect(); ++attempt) {
        if (attempt == CONNECT_ATTEMPTS || !display_named() || end_signals_asked() != 0) {
            return 0;
        }
        SDL_Delay(CONNECT_RETRY_MS);
    }
    video_kept = true;
    screen_watch_for_loss();
    std::atexit(video_stop_at_exit);
    return 1;
}

bool video_gpu_device_present()
{
    return access("/dev/dri", F_OK) == 0 || access("/dev/nvidia0", F_OK) == 0;
}
