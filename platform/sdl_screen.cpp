// The screen over SDL2: one renderer per window, streaming textures in the surfaces'
// own layouts (SDL converts to what the renderer holds), presented with a copy scaled to
// the destination and nearest-pixel filtering. Render resets are counted by an event
// watch so that surfaces can report themselves lost.
#include <SDL.h>

#include <new>

#include "platform/screen.h"
#include "platform/window_internal.h"

struct Screen {
    SDL_Window* window;
    SDL_Renderer* renderer;
    int fullscreen;
    std::uint32_t generation;
    SDL_Rect windowed;  // the window's place before it took the whole screen
};

struct ScreenImage {
    Screen* screen;
    SDL_Texture* texture;
    int width, height;
    ScreenLayout layout;
    std::uint32_t generation;
};

namespace {

Uint32 sdl_format(ScreenLayout layout) {
    switch (layout) {
    case ScreenLayout::xrgb8888: return SDL_PIXELFORMAT_RGB888;  // 0x00RRGGBB in 4 bytes
    case ScreenLayout::bgr24: return SDL_PIXELFORMAT_BGR24;      // bytes B, G, R
    case ScreenLayout::rgb565: return SDL_PIXELFORMAT_RGB565;
    case ScreenLayout::rgb555: return SDL_PIXELFORMAT_RGB555;
    case ScreenLayout::none: break;
    }
    return SDL_PIXELFORMAT_UNKNOWN;
}

int SDLCALL reset_watch(void* data, SDL_Event* event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
        ++static_cast<Screen*>(data)->generation;
    }
    return 0;
}

// Fullscreen: an accelerated renderer that waits for the display's refresh, else the
// software one. Windowed: the software renderer, which draws into the window's own
// surface in the desktop's format; an accelerated one may give the window a visual of
// another depth than the desktop's (a 24-bit one on a 16-bit X screen), and a blit into
// a window does not wait for the refresh anyway.
SDL_Renderer* make_renderer(SDL_Window* window, int fullscreen) {
    // Nearest pixels when the logical display is scaled up to the screen or window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Renderer* renderer = nullptr;
    if (fullscreen) {
        renderer = SDL_CreateRenderer(window, -1,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

// Client coordinates to the renderer's output, which differs on high-density screens.
SDL_Rect to_output(const Screen* screen, const RECT& rect) {
    int window_w = 0;
    int window_h = 0;
    int out_w = 0;
    int out_h = 0;
    SDL_GetWindowSize(screen->window, &window_w, &window_h);
    SDL_GetRendererOutputSize(screen->renderer, &out_w, &out_h);
    if (window_w <= 0 || window_h <= 0 || (window_w == out_w && window_h == out_h)) {
        return SDL_Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    }
    const auto sx = [&](LONG v) { return static_cast<int>(static_cast<long long>(v) * out_w / window_w); };
    const auto sy = [&](LONG v) { return static_cast<int>(static_cast<long long>(v) * out_h / window_h); };
    return SDL_Rect{sx(rect.left), sy(rect.top), sx(rect.right) - sx(rect.left),
                    sy(rect.bottom) - sy(rect.top)};
}

// Covers the window's display. The window is asked for the fullscreen state (which a
// window manager honours) and is also moved and sized to the display's bounds itself,
// for X servers without a window manager, where the state alone changes nothing.
bool enter_fullscreen(SDL_Window* window, SDL_Rect* windowed) {
    SDL_GetWindowPosition(window, &windowed->x, &windowed->y);
    SDL_GetWindowSize(window, &windowed->w, &windowed->h);
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(SDL_max(0, SDL_GetWindowDisplayIndex(window)), &bounds) == 0) {
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
    }
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void leave_fullscreen(SDL_Window* window, const SDL_Rect& windowed) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, windowed.w, windowed.h);
    SDL_SetWindowPosition(window, windowed.x, windowed.y);
}

}  // namespace

LayoutInfo screen_layout_info(ScreenLayout layout) {
    switch (layout) {
    case ScreenLayout::xrgb8888: return LayoutInfo{4, 32, 0xFF0000u, 0x00FF00u, 0x0000FFu};
    case ScreenLayout::bgr24: return LayoutInfo{3, 24, 0xFF0000u, 0x00FF00u, 0x0000FFu};
    case ScreenLayout::rgb565: return LayoutInfo{2, 16, 0xF800u, 0x07E0u, 0x001Fu};
    case ScreenLayout::rgb555: return LayoutInfo{2, 15, 0x7C00u, 0x03E0u, 0x001Fu};
    case ScreenLayout::none: break;
    }
    return LayoutInfo{0, 0, 0, 0, 0};
}

namespace {

// With no display to be had, SDL falls back to drivers that show nothing to anyone. They
// serve only when asked for by name (SDL_VIDEODRIVER=dummy, as the headless tests do);
// otherwise the program must learn that it has no display.
bool invisible_fallback_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return true;
    }
    const bool invisible = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return invisible && (asked == nullptr || *asked == '\0');
}

}  // namespace

int screen_system_start() {
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The screen saver is governed per window, by its procedure's answers.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return 0;
    }
    if (invisible_fallback_driver()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 0;
    }
    return 1;
}

void screen_system_stop() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

ScreenLayout screen_desktop_layout(HWND window) {
    SDL_Window* sdl = SDL_GetWindowFromID(window_sdl_id(window));
    const Uint32 format = sdl != nullptr ? SDL_GetWindowPixelFormat(sdl) : 0;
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

Screen* screen_open(HWND window, int fullscreen, int logical_w, int logical_h) {
    SDL_Window* sdl = SDL_GetWindowFromID(window_sdl_id(window));
    if (sdl == nullptr) {
        return nullptr;
    }
    SDL_Rect windowed{};
    if (fullscreen && !enter_fullscreen(sdl, &windowed)) {
        leave_fullscreen(sdl, windowed);
        return nullptr;
    }
    SDL_Renderer* renderer = make_renderer(sdl, fullscreen);
    Screen* screen = renderer != nullptr
                         ? new (std::nothrow) Screen{sdl, renderer, fullscreen, 0, windowed}
                         : nullptr;
    if (screen == nullptr) {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (fullscreen) {
            leave_fullscreen(sdl, windowed);
        }
        return nullptr;
    }
    if (fullscreen) {
        screen_set_logical(screen, logical_w, logical_h);
    }
    SDL_AddEventWatch(reset_watch, screen);
    return screen;
}

void screen_close(Screen* screen) {
    if (screen == nullptr) {
        return;
    }
    SDL_DelEventWatch(reset_watch, screen);
    SDL_DestroyRenderer(screen->renderer);
    if (screen->fullscreen) {
        leave_fullscreen(screen->window, screen->windowed);
    }
    delete screen;
}

void screen_set_logical(Screen* screen, int logical_w, int logical_h) {
    // Plain scale with the aspect kept: the logical display fills the screen's height or
    // width, with black bars on the other axis.
    SDL_RenderSetLogicalSize(screen->renderer, logical_w, logical_h);
}

std::uint32_t screen_generation(const Screen* screen) {
    return screen->generation;
}

ScreenImage* screen_image_create(Screen* screen, int width, int height, ScreenLayout layout) {
    auto* image = new (std::nothrow) ScreenImage{screen, nullptr, width, height, layout, 0};
    if (image == nullptr || !screen_image_restore(image)) {
        delete image;
        return nullptr;
    }
    return image;
}

void screen_image_free(ScreenImage* image) {
    if (image != nullptr && image->texture != nullptr) {
        SDL_DestroyTexture(image->texture);
    }
    delete image;
}

int screen_image_restore(ScreenImage* image) {
    if (image->texture != nullptr) {
        SDL_DestroyTexture(image->texture);
    }
    image->texture = SDL_CreateTexture(image->screen->renderer, sdl_format(image->layout),
                                       SDL_TEXTUREACCESS_STREAMING, image->width, image->height);
    image->generation = image->screen->generation;
    return image->texture != nullptr ? 1 : 0;
}

int screen_image_lost(const ScreenImage* image) {
    return image->texture == nullptr || image->generation != image->screen->generation ? 1 : 0;
}

int screen_show(Screen* screen, ScreenImage* image, const void* pixels, int pitch,
                const RECT* src, const RECT* dst) {
    if (screen_image_lost(image)) {
        return 0;
    }
    SDL_Rect source{0, 0, image->width, image->height};
    if (src != nullptr) {
        source = SDL_Rect{src->left, src->top, src->right - src->left, src->bottom - src->top};
    }
    SDL_Rect target{};
    if (dst != nullptr) {
        target = to_output(screen, *dst);
        if (target.w <= 0 || target.h <= 0) {
            return 1;  // a minimised window: nothing to show
        }
    }
    // A streaming texture in the surface's layout: SDL converts while it uploads, without
    // allocating, when the renderer holds another layout.
    if (SDL_UpdateTexture(image->texture, nullptr, pixels, pitch) != 0) {
        return 0;
    }
    SDL_SetRenderDrawColor(screen->renderer, 0, 0, 0, 255);
    SDL_RenderClear(screen->renderer);
    SDL_RenderCopy(screen->renderer, image->texture, &source, dst != nullptr ? &target : nullptr);
    SDL_RenderPresent(screen->renderer);  // waits for the display's refresh in fullscreen
    return 1;
}
