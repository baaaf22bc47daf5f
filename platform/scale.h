// Nearest-neighbour scaling of one image into a rectangle of another, converting the
// pixel layout on the way: how the window-surface presenter brings a display's buffer to
// the screen. Portable (no SDL, no operating system); the plan is made once per size,
// layout or place and a present then allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen_layout.h"

struct ScaleRect {
    int x, y, w, h;
};

// Where a src_w x src_h picture goes in an area_w x area_h area, centred:
// scale_fit_aspect gives the largest size with the aspect kept (any factor);
// scale_fit_integer the largest whole multiple that fits, and the whole area, stretched,
// when the area is smaller than the picture on either axis. An empty area gives an
// empty rectangle.
ScaleRect scale_fit_aspect(int src_w, int src_h, int area_w, int area_h);
ScaleRect scale_fit_integer(int src_w, int src_h, int area_w, int area_h);

// The row kernels. Each writes count target pixels of 4 bytes.
//   expand_by: every source pixel factor times over (count = source pixels x factor);
//   expand_map: target pixel i is source pixel map[i].
// The SSE2 and AVX2 versions take any count and give the bytes of the scalar ones; they
// are built with the other SIMD code, and the kernel table (common/kernels.h) chooses.
using ExpandByFn = void (*)(std::uint32_t* dst, const std::uint32_t* src, int src_count,
                            int factor);
using ExpandMapFn = void (*)(std::uint32_t* dst, const std::uint32_t* src,
                             const std::uint32_t* map, int count);
struct ScaleKernels {
    ExpandByFn expand_by;
    ExpandMapFn expand_map;
};

void scale_expand_by_scalar(std::uint32_t* dst, const std::uint32_t* src, int src_count,
                            int factor);
void scale_expand_map_scalar(std::uint32_t* dst, const std::uint32_t* src,
                             const std::uint32_t* map, int count);
void scale_expand_by_sse2(std::uint32_t* dst, const std::uint32_t* src, int src_count,
                          int factor);
void scale_expand_map_sse2(std::uint32_t* dst, const std::uint32_t* src,
                           const std::uint32_t* map, int count);
void scale_expand_by_avx2(std::uint32_t* dst, const std::uint32_t* src, int src_count,
                          int factor);
void scale_expand_map_avx2(std::uint32_t* dst, const std::uint32_t* src,
                           const std::uint32_t* map, int count);

// One scaling set up: source size and layout, target rectangle size and layout, the
// source index of every target column and row, and a line of converted source pixels.
struct ScalePlan {
    int src_w = 0, src_h = 0;
    ScreenLayout src_layout = ScreenLayout::none;
    int dst_w = 0, dst_h = 0;
    ScreenLayout dst_layout = ScreenLayout::none;
    int factor = 0;  // dst_w / src_w when that is whole and the same on both axes, else 0
    std::vector<std::uint32_t> columns;  // dst_w source columns
    std::vector<std::uint32_t> rows;     // dst_h source rows
    std::vector<std::uint32_t> line;     // src_w pixels in the target layout, 4-byte aligned
};

// Sets the plan up; 1 on success, 0 for an empty size, a layout of none, or no memory.
int scale_plan(ScalePlan* plan, int src_w, int src_h, ScreenLayout src_layout, int dst_w,
               int dst_h, ScreenLayout dst_layout);

// Scales src (the plan's source size and layout, src_pitch bytes a line) into the
// dst_w x dst_h pixels at dst (dst_pitch bytes a line). At whole factors the result is
// every source pixel as a factor x factor block.
void scale_run(ScalePlan* plan, const ScaleKernels& kernels, std::uint8_t* dst,
               std::ptrdiff_t dst_pitch, const std::uint8_t* src, std::ptrdiff_t src_pitch);

// One pixel of a layout to a Pixel word and back: 5- and 6-bit channels are widened by
// repeating their top bits, so black and white stay black and white; the narrowing drops
// the low bits as the line converters do. Bits 24-31 pass between 32-bit layouts only.
std::uint32_t scale_decode(ScreenLayout layout, const std::uint8_t* pixel);
void scale_encode(ScreenLayout layout, std::uint32_t value, std::uint8_t* pixel);
