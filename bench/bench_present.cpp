// The presenter: its share of "no allocation per frame" (display_present converts into
// the locked back surface and flips, through the same layer the demo uses), and the cost
// of bringing a 320x240 frame from the back buffer to a 1440x1080 window (a 1920x1080
// screen, aspect kept) through the window surface (X11) and through a shared-memory
// buffer (Wayland), against SDL's software renderer and memcpy of that window.
#include "bench_present.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdlib>
#include <cstring>
#include <vector>

#include "alloc_count.h"
#include "app/frame/frame.h"
#include "bench_data.h"
#include "bench_register.h"
#include "display/display.h"
#include "platform/present/scale.h"

namespace {

constexpr BenchSize WINDOW = {1440, 1080};

// What the window system's read of a presented surface leaves behind: in the demo it
// copies every frame out from another core, and the lines are no longer this core's to
// write. Between two timed presents the surface's lines are flushed from the caches, so
// that each present writes a surface that is not in them, as the demo's presents do.
// Where there is no flush instruction the surface stays cached.
void read_away(const void* pixels, std::size_t bytes)
{
#if defined(__SSE2__)
    const auto* at = static_cast<const char*>(pixels);
    for (std::size_t i = 0; i < bytes; i += 64) _mm_clflush(at + i);
    _mm_mfence();
#else
    (void)pixels;
    (void)bytes;
#endif
}

// One timed call of present, then the window system's read outside the timing.
template <typename Present>
void time_presents(benchmark::State& state, const void* pixels, std::size_t bytes, Present present)
{
    for (auto _ : state) {
        present();
        benchmark::ClobberMemory();
        state.PauseTiming();
        read_away(pixels, bytes);
        state.ResumeTiming();
    }
    bench_count_pixels(state, static_cast<std::uint32_t>(WINDOW.width * WINDOW.height));
}

// A window surface of WINDOW's size in the X server's own 32-bit layout.
SDL_Surface* window_surface()
{
    return SDL_CreateRGBSurfaceWithFormat(0, WINDOW.width, WINDOW.height, 32,
                                          SDL_PIXELFORMAT_XRGB8888);
}

// What the window-surface presenter does with a frame that was drawn into the back
// buffer: our scaler from it into the window's pixels, with the line stores the plan
// chooses for that size (fast: past the caches at this size) or plain ones (plain).
void register_present_scaler(const char* name, bool choose_stores)
{
    bench_register(name, [choose_stores](benchmark::State& state) {
        const BenchData& d = bench_data(bench_sizes().front());
        SDL_Surface* surface = window_surface();
        ScalePlan plan;
        if (surface == nullptr ||
            !scale_plan(&plan, FRAME_WIDTH, FRAME_HEIGHT, ScreenLayout::xrgb8888, WINDOW.width,
                        WINDOW.height, ScreenLayout::xrgb8888)) {
            state.SkipWithError("no surface or plan");
            return;
        }
        if (!choose_stores) plan.stream = false;
        const ScaleKernels& k = scale_kernels();
        const auto* lines = reinterpret_cast<const std::uint8_t*>(d.source);
        time_presents(state, surface->pixels, static_cast<std::size_t>(surface->pitch) * surface->h,
                      [&] {
            scale_run(&plan, k, static_cast<std::uint8_t*>(surface->pixels), surface->pitch, lines,
                      FRAME_WIDTH * 4);
        });
        SDL_FreeSurface(surface);
    });
}

// The Wayland presenter's work on the CPU for one frame: the same scaler into a buffer of
// shared memory (a memfd mapped shared, as the compositor maps it), with the stores the
// plan chooses. Its four requests (attach, damage, frame, commit: some 200 bytes on the
// socket) and the compositor's repaint are not in it.
void register_present_wayland()
{
    bench_register("present/wayland", [](benchmark::State& state) {
        const BenchData& d = bench_data(bench_sizes().front());
        const std::size_t bytes = static_cast<std::size_t>(WINDOW.width) * WINDOW.height * 4;
        const int fd = memfd_create("demo-bench-frame", MFD_CLOEXEC);
        void* map = fd >= 0 && ftruncate(fd, static_cast<off_t>(bytes)) == 0
                        ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                        : MAP_FAILED;
        ScalePlan plan;
        if (map == MAP_FAILED ||
            !scale_plan(&plan, FRAME_WIDTH, FRAME_HEIGHT, ScreenLayout::xrgb8888, WINDOW.width,
                        WINDOW.height, ScreenLayout::xrgb8888)) {
            state.SkipWithError("no shared memory or plan");
        } else {
            const ScaleKernels& k = scale_kernels();
            const auto* lines = reinterpret_cast<const std::uint8_t*>(d.source);
            time_presents(state, map, bytes, [&] {
                scale_run(&plan, k, static_cast<std::uint8_t*>(map), WINDOW.width * 4, lines,
                          FRAME_WIDTH * 4);
            });
        }
        if (map != MAP_FAILED) munmap(map, bytes);
        if (fd >= 0) close(fd);
    });
}

// SDL's software renderer on the same window surface: the frame uploaded into a
// streaming texture and copied, scaled with nearest pixels, over the whole surface.
void register_present_sdl()
{
    bench_register("present/sdl", [](benchmark::State& state) {
        const BenchData& d = bench_data(bench_sizes().front());
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        SDL_Surface* surface = window_surface();
        SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        SDL_Texture* texture =
            renderer != nullptr
                ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    FRAME_WIDTH, FRAME_HEIGHT)
                : nullptr;
        if (texture == nullptr) {
            state.SkipWithError(SDL_GetError());
        } else {
            time_presents(state, surface->pixels,
                          static_cast<std::size_t>(surface->pitch) * surface->h, [&] {
                              SDL_UpdateTexture(texture, nullptr, d.source, FRAME_WIDTH * 4);
                              SDL_RenderCopy(renderer, texture, nullptr, nullptr);
                              SDL_RenderPresent(renderer);
                          });
        }
        if (texture != nullptr) SDL_DestroyTexture(texture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    });
}

// memcpy of the window's pixels: what writing them at all costs, into a surface that the
// window system has read as the presents' surfaces are.
void register_present_memcpy()
{
    bench_register(bench_name("memcpy", "fast", WINDOW), [](benchmark::State& state) {
        const std::size_t bytes = static_cast<std::size_t>(WINDOW.width) * WINDOW.height * 4;
        std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes);
        time_presents(state, to.data(), bytes, [&] { std::memcpy(to.data(), from.data(), bytes); });
    });
}

}  // namespace

void register_present_benchmarks()
{
    register_present_scaler("present/fast", true);
    register_present_scaler("present/plain", false);
    register_present_wayland();
    register_present_sdl();
    register_present_memcpy();
}

PresentCheck bench_present_allocations(int presents)
{
    PresentCheck check{false, 0, 0};
    // Through the environment, as a user would ask for it: the layer then keeps to it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!display_open("demo-bench", FRAME_WIDTH, FRAME_HEIGHT, 1)) return check;
    check.opened = true;
    std::vector<Pixel> frame(FRAME_PIXELS, 0x00336699u);
    display_present(frame.data());  // the first present may set up the texture's upload
    const std::uint64_t before = alloc_count();
    for (int n = 0; n < presents; ++n) {
        frame[static_cast<std::size_t>(n)] ^= 0x00FFFFFFu;
        display_present(frame.data());
    }
    check.allocs = alloc_count() - before;
    check.presents = presents;
    display_close();
    return check;
}
