// Inputs shared by every benchmark of demo-bench: deterministic pictures, a texture, a
// grid laid with the frame schedule's arguments and output buffers, one set per frame
// size, made once and kept for the whole run so that no timing loop allocates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/pixel.h"
#include "common/simd.h"
#include "render/grid.h"

// The clock value whose schedule lays every benchmark grid.
constexpr std::uint32_t BENCH_TICKS = 123456;

struct BenchSize {
    int width;   // a multiple of 8, so that the grid covers every pixel
    int height;  // a multiple of 8
};

// The frame size first, then the scaling sizes.
const std::vector<BenchSize>& bench_sizes();

// The stages, in the order in which they run and are listed: grid, map, crossfade, add,
// convert32, convert24, convert16, convert15, frame (into a 32-bit surface), frame24,
// frame16, memcpy.
const std::vector<std::string>& bench_stages();

// "320x240".
std::string bench_size_label(const BenchSize& size);

// "STAGE/VARIANT" at the frame size, "STAGE/VARIANT/WxH" at any other.
std::string bench_name(const char* stage, const char* variant, const BenchSize& size);

// The instruction sets this processor can run, scalar first.
std::vector<SimdLevel> bench_levels();

struct BenchData {
    int width;
    int height;
    std::uint32_t pixels;   // width * height
    Pixel* texture;         // 256 x 256, random
    Pixel* image;           // width x height, random: the crossfade's source
    Pixel* text;            // width x height, random: the add's source
    Pixel* source;          // width x height, random: the converters' and memcpy's source
    Pixel* frame;           // width x height: what the mapper and the blends write
    std::uint8_t* surface;  // width * height * 4 bytes: converted lines, the frames' surface,
                            // memcpy's target
    Grid* grid;             // width x height, laid as the schedule lays it at BENCH_TICKS
};

// The inputs for one size, made on first use (outside any timing loop) and kept.
const BenchData& bench_data(const BenchSize& size);

// The frame's grid for ticks (frame_lay_grid), in the process's kernels.
void bench_lay_grid(Grid* grid, std::uint32_t ticks);
