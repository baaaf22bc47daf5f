// Nearest-neighbour scaling of one image into a rectangle of another, converting the
// pixel layout on the way: how the window-surface presenter brings a display's buffer to
// the screen. Portable (no SDL, no operating system); the plan is made once per size,
// layout or place and a present then allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/simd.h"
#include "platform/present/screen_layout.h"

struct ScaleRect {
    int x, y, w, h;
    bool operator==(const ScaleRect&) const = default;
};

// Where a src_w x src_h picture goes in an area_w x area_h area, centred:
// scale_fit_aspect gives the largest size with the aspect kept (any factor);
// scale_fit_integer the largest whole multiple that fits, and the whole area, stretched,
// when the area is smaller than the picture on either axis. An empty area gives an
// empty rectangle.
ScaleRect scale_fit_aspect(int src_w, int src_h, int area_w, int area_h);
ScaleRect scale_fit_integer(int src_w, int src_h, int area_w, int area_h);

// r, given in a from_w x from_h space, in a to_w x to_h space of the same area: window
// coordinates to the pixels behind them, which differ on high-density screens. An empty
// or equal from size gives r itself.
ScaleRect scale_rect_to(const ScaleRect& r, int from_w, int from_h, int to_w, int to_h);

// The row kernels, which widen one source line into a target line of 4-byte pixels:
//   expand_by: every source pixel factor times over (src_count x factor pixels);
//   expand_runs: source pixel i runs[i] times over (0 or more), the runs' sum in all.
// Both may write up to SCALE_SLACK pixels past the end of the line they make, so that the
// SIMD versions can store whole registers; they give the bytes of the scalar versions in
// the line itself, for any count.
constexpr int SCALE_SLACK = 8;
using ExpandByFn = void (*)(std::uint32_t* dst, const std::uint32_t* src, int src_count,
                            int factor);
using ExpandRunsFn = void (*)(std::uint32_t* dst, const std::uint32_t* src,
                              const std::uint8_t* runs, int src_count);
// stream_line copies one finished line of bytes into the target with stores that bypass
// the caches (where the instruction set has them), and stream_end orders those stores
// before whatever the caller does next; the scalar versions are memcpy and nothing.
using StreamLineFn = void (*)(std::uint8_t* dst, const std::uint8_t* src, std::size_t bytes);
using StreamEndFn = void (*)();
struct ScaleKernels {
    ExpandByFn expand_by;
    ExpandRunsFn expand_runs;
    StreamLineFn stream_line;
    StreamEndFn stream_end;
};

// The rows for level, or for the best level below it that this build runs here, and those
// of the process's one level (simd_active()), which the presenters run. Their versions
// are platform/present/scale_versions.h's.
const ScaleKernels& scale_kernels_for(SimdLevel level);
const ScaleKernels& scale_kernels();

// One scaling set up: source size and layout, target rectangle size and layout, how many
// target columns each source column gives, the source row of every target row, a line
// of converted source pixels and one finished target line, which is copied to every
// target line of its source line. Scaling up by more than 255 is refused. Targets of
// SCALE_STREAM_BYTES and more are written with stream_line: a window's pixels are
// written once a frame and read next by the window system, and past that size keeping
// them in this core's caches costs more than it saves (see BENCHMARKS.md).
constexpr std::size_t SCALE_STREAM_BYTES = 1u << 20;
struct ScalePlan {
    int src_w = 0, src_h = 0;
    ScreenLayout src_layout = ScreenLayout::none;
    int dst_w = 0, dst_h = 0;
    ScreenLayout dst_layout = ScreenLayout::none;
    int factor = 0;       // dst_w / src_w when that is whole and the same on both axes, else 0
    bool stream = false;  // the target lines go out with stream_line
    std::vector<std::uint8_t> runs;   // src_w target columns per source column
    std::vector<std::uint32_t> rows;  // dst_h source rows
    std::vector<std::uint32_t> line;  // src_w pixels in the target layout, 4-byte aligned
    std::vector<std::uint32_t> wide;  // dst_w + SCALE_SLACK pixels in the target layout
};

// Sets the plan up; 1 on success, 0 for an empty size, a layout of none, a factor over
// 255 or no memory.
int scale_plan(ScalePlan* plan, int src_w, int src_h, ScreenLayout src_layout, int dst_w, int dst_h,
               ScreenLayout dst_layout);

// Scales src (the plan's source size and layout, src_pitch bytes a line) into the
// dst_w x dst_h pixels at dst (dst_pitch bytes a line). At whole factors the result is
// every source pixel as a factor x factor block.
void scale_run(ScalePlan* plan, const ScaleKernels& kernels, std::uint8_t* dst,
               std::ptrdiff_t dst_pitch, const std::uint8_t* src, std::ptrdiff_t src_pitch);
// Target rows first to first + count - 1 alone, the first of them at dst: for a presenter
// that hands the picture on in bands small enough to stay in the cache. The rows are those
// of scale_run; first and count lie within the plan's target height.
void scale_run_rows(ScalePlan* plan, const ScaleKernels& kernels, int first, int count,
                    std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                    std::ptrdiff_t src_pitch);

// One pixel of a layout to a Pixel word and back: 5- and 6-bit channels are widened by
// repeating their top bits, so black and white stay black and white; the narrowing drops
// the low bits as the line converters do. Bits 24-31 pass between 32-bit layouts only.
std::uint32_t scale_decode(ScreenLayout layout, const std::uint8_t* pixel);
void scale_encode(ScreenLayout layout, std::uint32_t value, std::uint8_t* pixel);
