// The Wayland presenter over shared memory (see shm_presenter.h). The black around the
// picture is written into each buffer once for each place of the picture, so that a
// frame rewrites and damages only the picture's rectangle.
#include "platform/sdl/wayland/shm_presenter.h"

#include <wayland-client.h>

#include <cstring>
#include <new>

#include "platform/sdl/screen_internal.h"
#include "platform/sdl/video_lost.h"
#include "platform/sdl/wayland/event_queue.h"
#include "platform/sdl/wayland/fractional_scale.h"
#include "platform/sdl/wayland/shm_buffers.h"
#include "platform/sdl/wayland/surface_scale.h"
#include "platform/sdl/wayland/window_handles.h"

struct WaylandPresenter {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_display* display_on_queue = nullptr;  // wrappers: what they make lands on our queue
    wl_surface* surface_on_queue = nullptr;
    wl_registry* registry = nullptr;
    wl_shm* shm = nullptr;
    wl_callback* frame = nullptr;  // asked for with the last commit, not yet done
    FractionalScale fraction;
    ShmRing ring;
    ScalePlan plan;
};

namespace {

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t)
{
    auto* presenter = static_cast<WaylandPresenter*>(data);
    if (presenter->shm == nullptr && std::strcmp(interface, wl_shm_interface.name) == 0) {
        presenter->shm =
            static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
        return;
    }
    fractional_scale_global(&presenter->fraction, registry, name, interface);
}

void on_global_remove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registry_listener = {on_global, on_global_remove};

void on_frame_done(void* data, wl_callback* callback, std::uint32_t)
{
    auto* presenter = static_cast<WaylandPresenter*>(data);
    wl_callback_destroy(callback);
    presenter->frame = nullptr;
}

const wl_callback_listener frame_listener = {on_frame_done};

bool frame_asked(const void* data)
{
    return static_cast<const WaylandPresenter*>(data)->frame == nullptr;
}

bool buffer_freed(const void* data)
{
    auto* presenter = static_cast<WaylandPresenter*>(const_cast<void*>(data));
    return shm_ring_free_slot(&presenter->ring) != nullptr;
}

// Two refreshes: a compositor that is drawing sends the callback within one; past two
// it is not drawing the window, and the frame is dropped.
std::uint64_t frame_wait_ns(const Screen& screen) { return 2 * screen.pacer.period_ns; }

// Waits for done; a broken connection is a lost display, told and ended at once.
bool wait_for(WaylandPresenter* presenter, bool (*done)(const void*), std::uint64_t timeout_ns)
{
    const int waited =
        event_queue_wait(presenter->display, presenter->queue, done, presenter, timeout_ns);
    if (waited < 0) screen_report_lost();
    return waited > 0;
}

// Black where the buffer lies outside place.
void clear_around(const ShmRing& ring, ShmBuffer* slot, const ScaleRect& place)
{
    for (int y = 0; y < ring.height; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(slot->pixels +
                                                      static_cast<std::ptrdiff_t>(y) * ring.stride);
        if (y < place.y || y >= place.y + place.h) {
            std::memset(line, 0, static_cast<std::size_t>(ring.stride));
            continue;
        }
        std::memset(line, 0, static_cast<std::size_t>(place.x) * 4);
        const int right = place.x + place.w;
        std::memset(line + right, 0, static_cast<std::size_t>(ring.width - right) * 4);
    }
    slot->cleared_for = place;
}

bool plan_for(ScalePlan* plan, const ScaleRect& place, const SDL_Rect& src, ScreenLayout layout)
{
    if (plan->dst_w == place.w && plan->dst_h == place.h && plan->src_w == src.w &&
        plan->src_h == src.h && plan->src_layout == layout) {
        return true;
    }
    return scale_plan(plan, src.w, src.h, layout, place.w, place.h, ScreenLayout::xrgb8888) != 0;
}

// The window's logical size and the compositor's preferred scale while the presenter
// draws at it (fractional_scale.h), read once for a frame.
struct SurfaceSize {
    std::uint32_t preferred = 0;  // 0: SDL's pixel size and buffer scale hold
    int logical_w = 0, logical_h = 0;
};

SurfaceSize surface_size(const WaylandPresenter& presenter, SDL_Window* window)
{
    SurfaceSize size;
    size.preferred = fractional_scale_preferred(&presenter.fraction);
    if (size.preferred != 0) SDL_GetWindowSize(window, &size.logical_w, &size.logical_h);
    return size;
}

// The buffer's size in physical pixels: the window's logical size at the compositor's
// preferred fraction where we own the viewport, else SDL's pixel size (the window's size
// at SDL's buffer scale, or the source of SDL's own viewport).
void buffer_size(const SurfaceSize& size, SDL_Window* window, int* width, int* height)
{
    if (size.preferred != 0) {
        const SurfaceScaleSize buffer =
            surface_scale_size(size.logical_w, size.logical_h, size.preferred);
        *width = buffer.buffer_w;
        *height = buffer.buffer_h;
        return;
    }
    SDL_GetWindowSizeInPixels(window, width, height);
}

void commit(WaylandPresenter* presenter, const SurfaceSize& size, ShmBuffer* slot,
            const ScaleRect& damage)
{
    wl_surface* surface = presenter->surface_on_queue;
    if (size.preferred != 0) {
        fractional_scale_before_commit(&presenter->fraction, surface, size.logical_w,
                                       size.logical_h);
    }
    wl_surface_attach(surface, slot->buffer, 0, 0);
    wl_surface_damage_buffer(surface, damage.x, damage.y, damage.w, damage.h);
    presenter->frame = wl_surface_frame(surface);
    wl_callback_add_listener(presenter->frame, &frame_listener, presenter);
    wl_surface_commit(surface);
    wl_display_flush(presenter->display);
    slot->busy = true;
}

}  // namespace

WaylandPresenter* wayland_presenter_open(SDL_Window* window)
{
    wl_display* display = nullptr;
    wl_surface* surface = nullptr;
    if (!wayland_window_handles(window, &display, &surface)) return nullptr;
    auto* presenter = new (std::nothrow) WaylandPresenter;
    if (presenter == nullptr) return nullptr;
    presenter->display = display;
    presenter->queue = wl_display_create_queue(presenter->display);
    presenter->display_on_queue =
        static_cast<wl_display*>(wl_proxy_create_wrapper(presenter->display));
    presenter->surface_on_queue = static_cast<wl_surface*>(wl_proxy_create_wrapper(surface));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(presenter->display_on_queue), presenter->queue);
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(presenter->surface_on_queue), presenter->queue);
    presenter->registry = wl_display_get_registry(presenter->display_on_queue);
    wl_registry_add_listener(presenter->registry, &registry_listener, presenter);
    if (wl_display_roundtrip_queue(presenter->display, presenter->queue) < 0 ||
        presenter->shm == nullptr) {
        wayland_presenter_close(presenter);
        return nullptr;
    }
    fractional_scale_start(&presenter->fraction, presenter->surface_on_queue);
    return presenter;
}

void wayland_presenter_close(WaylandPresenter* presenter)
{
    if (presenter == nullptr) return;
    if (presenter->frame != nullptr) wl_callback_destroy(presenter->frame);
    shm_ring_free(&presenter->ring);
    fractional_scale_stop(&presenter->fraction);
    if (presenter->shm != nullptr) wl_shm_destroy(presenter->shm);
    if (presenter->registry != nullptr) wl_registry_destroy(presenter->registry);
    wl_proxy_wrapper_destroy(presenter->surface_on_queue);
    wl_proxy_wrapper_destroy(presenter->display_on_queue);
    wl_event_queue_destroy(presenter->queue);
    delete presenter;
}

int wayland_presenter_show(Screen* screen, const ScreenImage& image, const std::uint8_t* pixels,
                           int pitch, const SDL_Rect& src, const SDL_Rect* area)
{
    WaylandPresenter* presenter = screen->wayland;
    int width = 0;
    int height = 0;
    const SurfaceSize size = surface_size(*presenter, screen->window);
    buffer_size(size, screen->window, &width, &height);
    const ScaleRect place = screen_picture_place(*screen, width, height, src, area);
    if (place.w <= 0 || place.h <= 0) return 1;  // a minimised window: nothing to show
    if (presenter->frame != nullptr && !wait_for(presenter, frame_asked, frame_wait_ns(*screen))) {
        return 1;  // the compositor is not drawing the window
    }
    if ((presenter->ring.width != width || presenter->ring.height != height) &&
        !shm_ring_make(&presenter->ring, presenter->shm, width, height)) {
        return 0;
    }
    if (shm_ring_free_slot(&presenter->ring) == nullptr &&
        !wait_for(presenter, buffer_freed, frame_wait_ns(*screen))) {
        return 1;  // every buffer is still the compositor's
    }
    ShmBuffer* slot = shm_ring_free_slot(&presenter->ring);
    if (!plan_for(&presenter->plan, place, src, image.layout)) return 0;
    ScaleRect damage = place;
    if (!(slot->cleared_for == place)) {
        clear_around(presenter->ring, slot, place);
        damage = ScaleRect{0, 0, width, height};
    }
    const int src_bytes = static_cast<int>(screen_layout_info(image.layout).bytes_per_pixel);
    std::uint8_t* target =
        slot->pixels + static_cast<std::ptrdiff_t>(place.y) * presenter->ring.stride + place.x * 4;
    const std::uint8_t* source =
        pixels + static_cast<std::ptrdiff_t>(src.y) * pitch + src.x * src_bytes;
    scale_run(&presenter->plan, scale_kernels(), target, presenter->ring.stride, source, pitch);
    commit(presenter, size, slot, damage);
    return 1;
}
