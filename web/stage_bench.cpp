// demo-web-stages: the time of each stage of the page's frame in the SIMD128 module, for
// comparing the page's step with native frame/sse2 stage by stage. The inputs are
// demo-bench's (the same random pictures, the grid at its clock value) and every stage
// runs as demo-bench's stage benchmark runs it; the whole frame is drawn as the page draws
// it, into a 32-bit surface. A developer's tool, not part of the site: run it with node,
// or load its loader in a page and read the console.
//   node demo-web-stages.js [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/frame/frame.h"
#include "app/frame/frame_kernels.h"
#include "app/frame/schedule.h"
#include "render/grid.h"

namespace {

constexpr std::uint32_t TICKS = 123456;  // demo-bench's clock value
constexpr int CALLS = 200;               // calls per timed run

// splitmix64 with demo-bench's seeds, so that both time the same pictures.
std::vector<Pixel> random_pixels(std::size_t count, std::uint64_t seed)
{
    std::vector<Pixel> p(count);
    std::uint64_t state = seed * 0x1234567ull;
    for (Pixel& pixel : p) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        pixel = static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    }
    return p;
}

template <typename Run>
double micros_per_call(Run run)
{
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < CALLS; ++k) run();
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / CALLS;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const Kernels& k = kernels_for(SimdLevel::sse2);
    std::vector<Pixel> texture = random_pixels(256 * 256, 1);
    std::vector<Pixel> image = random_pixels(FRAME_PIXELS, 2);
    std::vector<Pixel> text = random_pixels(FRAME_PIXELS, 3);
    std::vector<Pixel> frame = random_pixels(FRAME_PIXELS, 5);
    std::vector<Pixel> surface(FRAME_PIXELS);
    Grid* grid = grid_create(FRAME_WIDTH, FRAME_HEIGHT);
    if (grid == nullptr) return 1;
    const Pictures pictures{texture.data(), image.data(), text.data()};
    const SurfaceLines lines{reinterpret_cast<std::uint8_t*>(surface.data()), FRAME_WIDTH * 4, 32};
    const FrameParams p = frame_schedule(TICKS);
    frame_lay_grid_with(k, grid, p);

    struct Stage {
        const char* name;
        std::vector<double> times;
    };
    Stage stages[] = {{"schedule", {}}, {"plane", {}},         {"plane+wave", {}},
                      {"grid", {}},     {"map", {}},           {"crossfade", {}},
                      {"add", {}},      {"crossfade_add", {}}, {"frame32", {}}};
    volatile std::int32_t sink = 0;
    for (int r = 0; r < rounds; ++r) {
        int s = 0;
        stages[s++].times.push_back(micros_per_call([&] { sink = frame_schedule(TICKS).weight; }));
        stages[s++].times.push_back(
            micros_per_call([&] { frame_lay_grid_with(k, grid, p, FrameDeform::plane); }));
        stages[s++].times.push_back(
            micros_per_call([&] { frame_lay_grid_with(k, grid, p, FrameDeform::wave); }));
        stages[s++].times.push_back(micros_per_call([&] { frame_lay_grid_with(k, grid, p); }));
        stages[s++].times.push_back(micros_per_call(
            [&] { k.map(frame.data(), FRAME_WIDTH, FRAME_HEIGHT, grid, texture.data()); }));
        stages[s++].times.push_back(micros_per_call(
            [&] { k.crossfade(frame.data(), image.data(), FRAME_PIXELS, p.weight); }));
        stages[s++].times.push_back(
            micros_per_call([&] { k.add(frame.data(), text.data(), FRAME_PIXELS); }));
        stages[s++].times.push_back(micros_per_call([&] {
            k.crossfade_add(surface.data(), frame.data(), image.data(), text.data(), FRAME_PIXELS,
                            p.weight);
        }));
        stages[s++].times.push_back(micros_per_call([&] {
            frame_draw_sized_into(k, lines, FRAME_WIDTH, FRAME_HEIGHT, frame.data(), grid, pictures,
                                  TICKS);
        }));
    }
    for (const Stage& stage : stages) {
        std::printf("%-14s %8.2f us (median of %d runs of %d calls; least %.2f)\n", stage.name,
                    median(stage.times), rounds, CALLS,
                    *std::min_element(stage.times.begin(), stage.times.end()));
    }
    grid_free(grid);
    return 0;
}
