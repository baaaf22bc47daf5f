// The window-surface presenter: each frame is scaled and converted by our own scaler
// straight into the window's pixels, which SDL hands to the window system as they are
// (no OpenGL in between; see video_start). The black around the picture is
// written when the surface or the picture's place changes, and reaches the screen only
// then and after an exposure; otherwise only the picture's rectangle is sent.
#include "platform/sdl/screen_internal.h"

namespace {

// Client coordinates to the target's pixels, which differ on high-density screens.
ScaleRect to_pixels(SDL_Window* window, int width, int height, const SDL_Rect& r)
{
    int window_w = 0;
    int window_h = 0;
    SDL_GetWindowSize(window, &window_w, &window_h);
    return scale_rect_to(ScaleRect{r.x, r.y, r.w, r.h}, window_w, window_h, width, height);
}

bool plan_holds(const Screen& screen, const SDL_Surface* surface, const ScaleRect& place,
                const SDL_Rect& src, ScreenLayout src_layout)
{
    const ScalePlan& p = screen.plan;
    return screen.planned_surface == surface && screen.planned_w == surface->w &&
           screen.planned_h == surface->h && screen.place == place && p.src_w == src.w &&
           p.src_h == src.h && p.src_layout == src_layout &&
           p.dst_layout == screen_layout_of(surface->format->format);
}

// Black where the surface lies outside place: the bands above and below it and the two
// beside it. The picture's own pixels are all written by the scaler right after.
void clear_around(SDL_Surface* surface, const ScaleRect& place)
{
    const SDL_Rect bands[] = {
        {0, 0, surface->w, place.y},
        {0, place.y + place.h, surface->w, surface->h - place.y - place.h},
        {0, place.y, place.x, place.h},
        {place.x + place.w, place.y, surface->w - place.x - place.w, place.h},
    };
    for (const SDL_Rect& band : bands) {
        if (band.w > 0 && band.h > 0) {
            SDL_FillRect(surface, &band, 0);
        }
    }
}

// A new plan, and the whole surface black around the picture's place.
bool replan(Screen* screen, SDL_Surface* surface, const ScaleRect& place, const SDL_Rect& src,
            ScreenLayout src_layout)
{
    screen->planned_surface = nullptr;
    if (!scale_plan(&screen->plan, src.w, src.h, src_layout, place.w, place.h,
                    screen_layout_of(surface->format->format))) {
        return false;
    }
    clear_around(surface, place);
    screen->planned_surface = surface;
    screen->planned_w = surface->w;
    screen->planned_h = surface->h;
    screen->place = place;
    screen->push_whole = true;
    return true;
}

}  // namespace

ScaleRect screen_picture_place(const Screen& screen, int width, int height, const SDL_Rect& src,
                               const SDL_Rect* area)
{
    if (screen.fullscreen || area == nullptr) {
        if (!screen.whole_multiples) return scale_fit_aspect(src.w, src.h, width, height);
        return scale_fit_integer(src.w, src.h, width, height);
    }
    ScaleRect a = to_pixels(screen.window, width, height, *area);
    const int right = SDL_min(a.x + a.w, width);
    const int bottom = SDL_min(a.y + a.h, height);
    a.x = SDL_max(a.x, 0);
    a.y = SDL_max(a.y, 0);
    a.w = right - a.x;
    a.h = bottom - a.y;
    const ScaleRect fit = scale_fit_integer(src.w, src.h, a.w, a.h);
    return ScaleRect{a.x + fit.x, a.y + fit.y, fit.w, fit.h};
}

SDL_Surface* window_surface_get(SDL_Window* window)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || screen_layout_of(surface->format->format) == ScreenLayout::none) {
        return nullptr;
    }
    return surface;
}

int window_surface_show(Screen* screen, const ScreenImage& image, const std::uint8_t* pixels,
                        int pitch, const SDL_Rect& src, const SDL_Rect* area)
{
    // Made anew by SDL after the window's size changed.
    SDL_Surface* surface = window_surface_get(screen->window);
    if (surface == nullptr) {
        return 0;
    }
    const ScaleRect place = screen_picture_place(*screen, surface->w, surface->h, src, area);
    if (place.w <= 0 || place.h <= 0) {
        return 1;  // a minimised window: nothing to show
    }
    if (!plan_holds(*screen, surface, place, src, image.layout) &&
        !replan(screen, surface, place, src, image.layout)) {
        return 0;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return 0;
    }
    const int src_bytes = static_cast<int>(screen_layout_info(image.layout).bytes_per_pixel);
    const int dst_bytes = surface->format->BytesPerPixel;
    auto* target = static_cast<std::uint8_t*>(surface->pixels) +
                   static_cast<std::ptrdiff_t>(place.y) * surface->pitch + place.x * dst_bytes;
    const std::uint8_t* source =
        pixels + static_cast<std::ptrdiff_t>(src.y) * pitch + src.x * src_bytes;
    scale_run(&screen->plan, scale_kernels(), target, surface->pitch, source, pitch);
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    if (screen->push_whole) {
        screen->push_whole = false;
        return SDL_UpdateWindowSurface(screen->window) == 0 ? 1 : 0;
    }
    const SDL_Rect rect{place.x, place.y, place.w, place.h};
    return SDL_UpdateWindowSurfaceRects(screen->window, &rect, 1) == 0 ? 1 : 0;
}
