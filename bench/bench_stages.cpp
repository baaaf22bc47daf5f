// Benchmarks of the demo's own stages: the grid, the mapper, both blends, the four line
// converters as the presenter calls them, and the whole frame, in every version.
#include <cstddef>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "app/frame/frame.h"
#include "app/frame/frame_kernels.h"
#include "app/frame/schedule.h"
#include "bench_data.h"
#include "bench_register.h"

namespace {

struct ConverterStage {
    const char* stage;
    std::uint32_t bit_count;
};

constexpr ConverterStage CONVERTERS[] = {
    {"convert32", 32}, {"convert24", 24}, {"convert16", 16}, {"convert15", 15}};

// One line per call, height calls, into a surface exactly width pixels a line wide.
void convert_frame(LineConverter convert, std::uint32_t bit_count, const BenchData& d)
{
    const std::size_t dst_pitch =
        static_cast<std::size_t>(d.width) * converter_bytes_per_pixel(bit_count);
    const std::uint32_t line_bytes = static_cast<std::uint32_t>(d.width) * 4u;
    for (int y = 0; y < d.height; ++y)
        convert(d.surface + y * dst_pitch, d.source + static_cast<std::size_t>(y) * d.width,
                line_bytes);
}

// The frame stages and the depth of the surface each draws into.
struct FrameStage {
    const char* stage;
    std::uint32_t bit_count;
};

constexpr FrameStage FRAMES[] = {{"frame", 32}, {"frame24", 24}, {"frame16", 16}};

// The frame of the program at the data's size, drawn as the demo presents it: schedule,
// grid, map, crossfade, add, straight into a surface of bit_count bits exactly width
// pixels a line (by stages into d.frame and then converted in the scalar table, by bands
// converted as they are stored in the others).
void draw_frame(const Kernels& kernels, const BenchData& d, std::uint32_t bit_count)
{
    const Pictures pictures{d.texture, d.image, d.text};
    const SurfaceLines lines{d.surface,
                             static_cast<std::ptrdiff_t>(d.width) *
                                 static_cast<std::ptrdiff_t>(converter_bytes_per_pixel(bit_count)),
                             bit_count};
    frame_draw_sized_into(kernels, lines, d.width, d.height, d.frame, d.grid, pictures,
                          BENCH_TICKS);
}

// A table of kernels under its name: one per level this processor runs, and fast (the
// active table, which the program itself runs).
struct Version {
    const char* variant;
    const Kernels* kernels;
};

std::vector<Version> versions_at(const BenchSize& size)
{
    std::vector<Version> versions;
    if (size.width == FRAME_WIDTH && size.height == FRAME_HEIGHT) {
        for (SimdLevel level : bench_levels())
            versions.push_back({simd_name(level), &kernels_for(level)});
    }
    versions.push_back({"fast", &active_kernels()});
    return versions;
}

// The frame's grid as the frame lays it (frame_lay_grid_with), the schedule's values
// computed once outside the loop; the deformers' point updates in the version's
// instruction set.
void register_grid(const BenchSize& size, const Version& v)
{
    const Kernels* kernels = v.kernels;
    bench_register(bench_name("grid", v.variant, size), [size, kernels](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        const FrameParams p = frame_schedule(BENCH_TICKS);
        for (auto _ : state) {
            frame_lay_grid_with(*kernels, d.grid, p);
            benchmark::ClobberMemory();
        }
        bench_count_pixels(state, d.pixels);
    });
}

void register_map(const BenchSize& size, const Version& v)
{
    const GridMapFn map = v.kernels->map;
    bench_register(bench_name("map", v.variant, size), [size, map](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        for (auto _ : state) {
            map(d.frame, d.width, d.height, d.grid, d.texture);
            benchmark::ClobberMemory();
        }
        bench_count_pixels(state, d.pixels);
    });
}

void register_crossfade(const BenchSize& size, const Version& v)
{
    const CrossfadeFn crossfade = v.kernels->crossfade;
    bench_register(bench_name("crossfade", v.variant, size),
                   [size, crossfade](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        const std::int32_t weight = frame_schedule(BENCH_TICKS).weight;
        for (auto _ : state) {
            crossfade(d.frame, d.image, d.pixels, weight);
            benchmark::ClobberMemory();
        }
        bench_count_pixels(state, d.pixels);
    });
}

void register_add(const BenchSize& size, const Version& v)
{
    const AddFn add = v.kernels->add;
    bench_register(bench_name("add", v.variant, size), [size, add](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        for (auto _ : state) {
            add(d.frame, d.text, d.pixels);
            benchmark::ClobberMemory();
        }
        bench_count_pixels(state, d.pixels);
    });
}

void register_converter(const BenchSize& size, const Version& v, const ConverterStage& c)
{
    const LineConverter convert = kernels_converter(*v.kernels, c.bit_count);
    const std::uint32_t bits = c.bit_count;
    bench_register(bench_name(c.stage, v.variant, size),
                   [size, convert, bits](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        for (auto _ : state) {
            convert_frame(convert, bits, d);
            benchmark::ClobberMemory();
        }
        bench_count_pixels(state, d.pixels);
    });
}

void register_frame(const BenchSize& size, const Version& v, const FrameStage& f)
{
    const Kernels* kernels = v.kernels;
    const std::uint32_t bits = f.bit_count;
    bench_register(bench_name(f.stage, v.variant, size),
                   [size, kernels, bits](benchmark::State& state) {
        const BenchData& d = bench_data(size);
        for (auto _ : state) {
            draw_frame(*kernels, d, bits);
            benchmark::ClobberMemory();
        }
        bench_count_pixels(state, d.pixels);
    });
}

}  // namespace

void register_stage_benchmarks(const BenchSize& size, const std::string& stage)
{
    for (const Version& v : versions_at(size)) {
        if (stage == "grid") register_grid(size, v);
        if (stage == "map") register_map(size, v);
        if (stage == "crossfade") register_crossfade(size, v);
        if (stage == "add") register_add(size, v);
        for (const FrameStage& f : FRAMES) {
            if (stage == f.stage) register_frame(size, v, f);
        }
        for (const ConverterStage& c : CONVERTERS) {
            if (stage == c.stage) register_converter(size, v, c);
        }
    }
}

std::uint64_t bench_frame_allocations(int frames)
{
    const BenchData& d = bench_data(bench_sizes().front());
    const std::vector<Version> versions = versions_at(bench_sizes().front());
    std::uint64_t allocs = 0;
    for (int pass = 0; pass < 2; ++pass) {  // the first pass warms up, the second counts
        const std::uint64_t before = alloc_count();
        for (int n = 0; n < (pass == 0 ? 1 : frames); ++n) {
            for (const Version& v : versions) {
                for (const FrameStage& f : FRAMES) draw_frame(*v.kernels, d, f.bit_count);
                for (const ConverterStage& c : CONVERTERS)
                    convert_frame(kernels_converter(*v.kernels, c.bit_count), c.bit_count, d);
            }
        }
        allocs = alloc_count() - before;
    }
    return allocs;
}
