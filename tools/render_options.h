// demo-render's command line:
//   demo-render [--data DIR] --ticks T [--depth 32|24|16|15] --out FILE.raw|FILE.png
//               [--count N] [--step MS] [--simd scalar|sse2|avx2] [--help]
// each option with a value also written --opt=value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/simd.h"
#include "tools/frame_file.h"

// Most frames one run writes: an hour of the animation at 25 frames a second fits, and
// the disk is not filled by a mistyped count (100000 raw frames are 30 GB).
constexpr std::uint32_t RENDER_COUNT_MAX = 100000;

struct RenderOptions {
    std::string data_dir;  // --data DIR; empty: search the usual places
    std::uint32_t ticks = 0;
    std::uint32_t depth = 32;
    std::string out;
    FrameFileKind kind = FrameFileKind::raw;
    std::uint32_t count = 1;
    std::uint32_t step = 40;
    std::optional<SimdLevel> simd;  // --simd, which wins over DEMO_SIMD
};

enum class RenderAction { run, help, bad };

// Reads argv[1..argc-1]. --help acts as soon as it is reached; the first argument that is
// wrong gives RenderAction::bad with *error naming it (one line, no newline).
RenderAction render_options_parse(int argc, const char* const* argv, RenderOptions* out,
                                  std::string* error);

// "usage: demo-render ..." and a newline.
const char* render_options_usage();
// The whole --help text.
const char* render_options_help();
