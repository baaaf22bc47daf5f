// How demo-bench registers its benchmarks: the stages of our own code and the peers
// (pixman, SDL, memcpy), all timed in microseconds and counted in pixels.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>

struct BenchSize;

// One of our stages at one size: at the frame size in every version (scalar, sse2, avx2
// where the processor runs them, and fast: the dispatched functions that the program
// itself calls); at the scaling sizes the fast version only. The whole frame exists at
// the frame size only, since the schedule draws 320 x 240.
void register_stage_benchmarks(const BenchSize& size, const std::string& stage);

// The peers of one stage (pixman, SDL_ConvertPixels, memcpy) on the same data and size.
void register_peer_benchmarks(const BenchSize& size, const std::string& stage);

// The machine's floors of one stage, map/floor and frame/floor (bench_floors.cpp): what a
// texel fetch per pixel costs here, alone and with the frame's reads and writes.
void register_floor_benchmarks(const BenchSize& size, const std::string& stage);

// Heap allocations made while drawing frames frames in every version, each followed
// by every converter; 0 is the goal.
std::uint64_t bench_frame_allocations(int frames);

template <class Body>
inline void bench_register(const std::string& name, Body&& body)
{
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Body>(body))
        ->Unit(benchmark::kMicrosecond);
}

// Reported as items per second: pixels of the destination.
inline void bench_count_pixels(benchmark::State& state, std::uint32_t pixels)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * pixels);
}
