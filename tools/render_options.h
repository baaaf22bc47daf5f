// demo-render's command line:
//   demo-render [--data DIR] --ticks T [--depth 32|24|16|15] --out FILE.raw|FILE.png
//               [--count N] [--step MS | --fps N] [--scale N] [--simd scalar|sse2|avx2]
//               [--stage map|crossfade|final|texture] [--grid] [--deform plane|wave|ripple]
//               [--jobs N] [--png-level 0-9] [--help] [--version]
// --out - writes raw frames to stdout.
// Each option with a value also written --opt=value, read with the reader that the demo
// shares (app/cli_reader.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/frame/frame_view.h"
#include "common/simd.h"
#include "picture/png/frame_png.h"
#include "tools/frame_file.h"

// Most frames one run writes: an hour of the animation at 25 frames a second fits, and
// the disk is not filled by a mistyped count (100000 raw frames are 30 GB).
constexpr std::uint32_t RENDER_COUNT_MAX = 100000;
constexpr std::uint32_t RENDER_FPS_MAX = 1000;
constexpr std::uint32_t RENDER_SCALE_MAX = 8;

struct RenderOptions {
    std::string data_dir;  // --data DIR; empty: search the usual places
    std::uint32_t ticks = 0;
    std::uint32_t depth = 32;
    std::string out;
    FrameFileKind kind = FrameFileKind::raw;
    std::uint32_t count = 1;
    std::uint32_t step = 40;
    bool step_given = false;
    std::uint32_t fps = 0;  // frames a second, frame i at ticks + floor(i * 1000 / fps); 0: --step
    std::uint32_t scale = 1;                   // every pixel a scale x scale block
    std::optional<SimdLevel> simd;             // --simd, which wins over DEMO_SIMD
    FrameView view;                            // --stage and --grid: what of the frame is drawn
    FrameDeform deform = FrameDeform::ripple;  // --deform: the grid bent only so far
    std::uint32_t jobs = 0;                    // threads a sequence is drawn on; 0: the processors
    int png_level = FRAME_PNG_LEVEL_DEFAULT;
};

enum class RenderAction { run, help, version, bad };

// "-" for --out: the frames go to stdout, raw, one after the other.
inline bool render_to_stdout(const RenderOptions& o) { return o.out == "-"; }

// The clock value of frame index of the sequence, wrapping as the clock does.
std::uint32_t render_frame_ticks(const RenderOptions& o, std::uint32_t index);

// Reads argv[1..argc-1]. --help (-h) and --version (-V) act as soon as they are reached; the first
// argument that is wrong gives RenderAction::bad with *error naming it (one line, no newline).
RenderAction render_options_parse(int argc, const char* const* argv, RenderOptions* out,
                                  std::string* error);

// "usage: demo-render ..." and a newline.
const char* render_options_usage();
// The whole --help text.
const char* render_options_help();
