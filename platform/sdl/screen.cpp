// The screen over SDL2. A screen presents a display's buffers in one window through one
// of three presenters, chosen when it opens (see presenter_choose): the window's own
// surface, filled by our scaler; an accelerated renderer with vsync on a real GPU; or,
// where neither can be had, whatever renderer SDL gives, paced by us. Presents that the
// presenter does not hold to the refresh are paced here, and so are frames that present
// nothing in fullscreen (the display's owner inactive), so that the loop never spins.
// Render resets are counted by an event watch so that surfaces can report themselves lost.
#include <SDL.h>

#include <cstdlib>
#include <new>

#include "platform/screen_options.h"
#include "platform/sdl/screen_internal.h"
#include "platform/sdl/screen_lost.h"
#include "platform/sdl/screen_start_env.h"
#include "platform/sdl/screen_x11.h"
#include "platform/sdl/wayland/driver_choice.h"
#include "platform/sdl/wayland/shm_presenter.h"
#include "platform/sdl/win_end_signals.h"
#include "platform/sdl/win_window_internal.h"

namespace {

constexpr int OPEN_SCREENS_MAX = 4;
Screen* open_screens[OPEN_SCREENS_MAX] = {};
std::uint32_t presents = 0;

Uint32 sdl_format(ScreenLayout layout)
{
    switch (layout) {
    case ScreenLayout::xrgb8888: return SDL_PIXELFORMAT_RGB888;  // 0x00RRGGBB in 4 bytes
    case ScreenLayout::bgr24: return SDL_PIXELFORMAT_BGR24;      // bytes B, G, R
    case ScreenLayout::rgb565: return SDL_PIXELFORMAT_RGB565;
    case ScreenLayout::rgb555: return SDL_PIXELFORMAT_RGB555;
    case ScreenLayout::none: break;
    }
    return SDL_PIXELFORMAT_UNKNOWN;
}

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

void remember(Screen* screen)
{
    for (Screen*& slot : open_screens) {
        if (slot == nullptr) {
            slot = screen;
            return;
        }
    }
}

void forget(const Screen* screen)
{
    for (Screen*& slot : open_screens) {
        if (slot == screen) {
            slot = nullptr;
        }
    }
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

ScreenLayout screen_layout_of(Uint32 format)
{
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format)) {
        return ScreenLayout::none;
    }
    switch (SDL_BYTESPERPIXEL(format)) {
    case 4: return ScreenLayout::xrgb8888;  // SDL calls XRGB8888 24 bits per pixel
    case 3: return ScreenLayout::bgr24;
    case 2: {
        int bpp = 0;
        Uint32 r = 0, g = 0, b = 0, a = 0;
        SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a);
        return g == 0x07E0u ? ScreenLayout::rgb565 : ScreenLayout::rgb555;
    }
    default: return ScreenLayout::none;
    }
}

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

int screen_system_start()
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

void screen_system_stop()
{
    // SDL's video and its connection stay for the next start: a switch of modes gives the
    // display back and opens it again at once.
}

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
    remember(screen);
    return screen;
}

void screen_close(Screen* screen)
{
    if (screen == nullptr) {
        return;
    }
    forget(screen);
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

namespace {

bool fullscreen_whole_multiples = false;

}  // namespace

void platform_fullscreen_whole_multiples(int on) { fullscreen_whole_multiples = on != 0; }

void screen_set_logical(Screen* screen, int logical_w, int logical_h)
{
    screen->logical_w = logical_w;
    screen->logical_h = logical_h;
    // The renderers scale with the aspect kept: the logical display fills the screen's
    // height or width, with black bars on the other axis. The window surface does the same
    // in window_surface_show.
    screen->whole_multiples = fullscreen_whole_multiples;
    if (screen->renderer != nullptr) {
        SDL_RenderSetLogicalSize(screen->renderer, logical_w, logical_h);
        SDL_RenderSetIntegerScale(screen->renderer, screen->whole_multiples ? SDL_TRUE : SDL_FALSE);
    }
}

std::uint32_t screen_generation(const Screen* screen) { return screen->generation; }

ScreenImage* screen_image_create(Screen* screen, int width, int height, ScreenLayout layout)
{
    auto* image = new (std::nothrow) ScreenImage{screen, nullptr, width, height, layout, 0};
    if (image == nullptr || !screen_image_restore(image)) {
        delete image;
        return nullptr;
    }
    return image;
}

void screen_image_free(ScreenImage* image)
{
    if (image != nullptr && image->texture != nullptr) {
        SDL_DestroyTexture(image->texture);
    }
    delete image;
}

int screen_image_restore(ScreenImage* image)
{
    image->generation = image->screen->generation;
    if (image->screen->renderer == nullptr) {
        return 1;  // the window surface reads the layer's memory itself
    }
    if (image->texture != nullptr) {
        SDL_DestroyTexture(image->texture);
    }
    image->texture = SDL_CreateTexture(image->screen->renderer, sdl_format(image->layout),
                                       SDL_TEXTUREACCESS_STREAMING, image->width, image->height);
    return image->texture != nullptr ? 1 : 0;
}

int screen_image_lost(const ScreenImage* image)
{
    const bool needs_texture = image->screen->renderer != nullptr;
    return (needs_texture && image->texture == nullptr) ||
                   image->generation != image->screen->generation
               ? 1
               : 0;
}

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

void screen_frame_end()
{
    for (Screen* screen : open_screens) {
        if (screen != nullptr && screen->fullscreen && !screen->presented) {
            pacer_wait(&screen->pacer, pace_clock_monotonic());
        }
        if (screen != nullptr) {
            screen->presented = false;
        }
    }
}
