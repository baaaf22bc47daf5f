// The presenters that go through an SDL renderer, and the choice among all three: a real
// GPU is recognised by its OpenGL renderer string, and without a GPU's device node no
// renderer is made at all, since making one costs a third of a second on a software
// rasteriser and it would only be thrown away.
#include <cstring>

#include "platform/sdl/screen_internal.h"
#include "platform/sdl/video.h"
#include "platform/sdl/wayland/shm_presenter.h"

namespace {

// The renderer's OpenGL is a software rasteriser (Mesa's llvmpipe, softpipe, swrast).
bool software_rasteriser(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::strncmp(info.name, "opengl", 6) != 0) {
        return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get != nullptr ? get(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr) {
        return true;
    }
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (std::strstr(text, soft) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

Presenter presenter_choose(SDL_Window* window, int fullscreen, SDL_Renderer** renderer,
                           WaylandPresenter** wayland)
{
    *renderer = nullptr;
    *wayland = nullptr;
    if (fullscreen && video_gpu_device_present()) {
        *renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (*renderer != nullptr && !software_rasteriser(*renderer)) {
            return Presenter::vsync_renderer;
        }
        if (*renderer != nullptr) {
            SDL_DestroyRenderer(*renderer);
            *renderer = nullptr;
        }
    }
    // Asked for first on Wayland: SDL 2.26 would build a window surface there on a
    // renderer of its own, which on a software rasteriser costs most of a core.
    *wayland = wayland_presenter_open(window);
    if (*wayland != nullptr) {
        return Presenter::wayland_shm;
    }
    if (window_surface_get(window) != nullptr) {
        return Presenter::window_surface;
    }
    *renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (*renderer == nullptr) {
        *renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return Presenter::paced_renderer;
}

namespace {

// Client coordinates to the renderer's output, which differs on high-density screens.
SDL_Rect to_output(const Screen* screen, const SDL_Rect& rect)
{
    int window_w = 0;
    int window_h = 0;
    int out_w = 0;
    int out_h = 0;
    SDL_GetWindowSize(screen->window, &window_w, &window_h);
    SDL_GetRendererOutputSize(screen->renderer, &out_w, &out_h);
    const ScaleRect r =
        scale_rect_to(ScaleRect{rect.x, rect.y, rect.w, rect.h}, window_w, window_h, out_w, out_h);
    return SDL_Rect{r.x, r.y, r.w, r.h};
}

}  // namespace

int renderer_show(Screen* screen, ScreenImage* image, const void* pixels, int pitch,
                  const SDL_Rect& source, const SDL_Rect* area)
{
    if (screen_image_lost(image)) {
        return 0;
    }
    SDL_Rect target{};
    if (area != nullptr) {
        const SDL_Rect out = to_output(screen, *area);
        const ScaleRect fit = scale_fit_integer(source.w, source.h, out.w, out.h);
        target = SDL_Rect{out.x + fit.x, out.y + fit.y, fit.w, fit.h};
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
    SDL_RenderCopy(screen->renderer, image->texture, &source, area != nullptr ? &target : nullptr);
    SDL_RenderPresent(screen->renderer);  // waits for the refresh with vsync
    return 1;
}
