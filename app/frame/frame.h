// One whole frame of the demo drawn from the millisecond clock: plane, wave, ripple, map,
// crossfade, add.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/frame/schedule.h"
#include "common/pixel.h"
#include "display/convert/convert.h"
#include "render/grid.h"

struct Kernels;

constexpr int FRAME_WIDTH = 320;
constexpr int FRAME_HEIGHT = 240;
constexpr std::uint32_t FRAME_PIXELS = FRAME_WIDTH * FRAME_HEIGHT;

struct Pictures {
    Pixel* texture;  // 256 x 256
    Pixel* image;    // FRAME_WIDTH x FRAME_HEIGHT, the background
    Pixel* text;     // FRAME_WIDTH x FRAME_HEIGHT, added with saturation
};

// How far the grid is bent: the plane alone, with the wave, with the wave and the ripple
// (the frame's own grid).
enum class FrameDeform { plane, wave, ripple };

// The grid that every way of drawing the frame starts from: the plane, then the wave and
// the ripple, with the schedule's values for ticks (returned for the stages after it), in
// the deformers of kernels. Every caller that lays the frame's grid lays it here; the
// views inside the frame may stop after the plane or the wave (last).
FrameParams frame_lay_grid(const Kernels& kernels, Grid* grid, std::uint32_t ticks,
                           FrameDeform last = FrameDeform::ripple);
// The same from the schedule's values p, for a caller that holds them already.
void frame_lay_grid_with(const Kernels& kernels, Grid* grid, const FrameParams& p,
                         FrameDeform last = FrameDeform::ripple);

// Draws the frame for ticks into frame (FRAME_WIDTH x FRAME_HEIGHT, pitch FRAME_WIDTH)
// with active_kernels(). grid is one for FRAME_WIDTH x FRAME_HEIGHT.
void frame_draw(Pixel* frame, Grid* grid, const Pictures& pictures, std::uint32_t ticks);

// The same frame with one set of kernels (app/frame/frame_kernels.h). The scalar set
// draws it stage by stage, the reference; every other set by bands, with the same bytes.
void frame_draw_with(const Kernels& kernels, Pixel* frame, Grid* grid, const Pictures& pictures,
                     std::uint32_t ticks);

// The frame for ticks drawn straight into a surface's lines (a locked back buffer) in
// the surface's format, at any pitch, with the bytes that frame_draw_with and then the
// table's converter line by line give. The scalar table draws the stages into scratch
// (FRAME_WIDTH x FRAME_HEIGHT Pixels) and converts it line by line, the reference; every
// other table draws by bands and converts each line as the band is stored, so it writes
// no 32-bit frame at all and leaves scratch alone.
void frame_draw_into(const Kernels& kernels, const SurfaceLines& surface, Pixel* scratch,
                     Grid* grid, const Pictures& pictures, std::uint32_t ticks);

// The same at any size of whole blocks (width and height multiples of BLOCK_SIZE), from a
// grid for width x height and an image and a text of width x height; scratch is width x
// height.
void frame_draw_sized_into(const Kernels& kernels, const SurfaceLines& surface, std::int32_t width,
                           std::int32_t height, Pixel* scratch, Grid* grid,
                           const Pictures& pictures, std::uint32_t ticks);

// The two ways of drawing it. By stages: the mapper fills the whole frame, then the
// crossfade and the add each pass over it. By bands: the mapper fills one band of
// BLOCK_SIZE lines, the frame's width (at most FRAME_BAND_WIDTH pixels at a time) into a
// buffer of its own, and one pass crossfades it, adds the text and stores it into the
// frame; no pixel of the frame is written twice.
constexpr std::int32_t FRAME_BAND_WIDTH = 2560;
// Frames of this many bytes and more go into a 32-bit surface with streaming stores.
constexpr std::size_t FRAME_STREAM_BYTES = 4u << 20;
void frame_draw_stages(const Kernels& kernels, Pixel* frame, std::int32_t width,
                       std::int32_t height, Grid* grid, const Pictures& pictures,
                       std::uint32_t ticks);
void frame_draw_bands(const Kernels& kernels, Pixel* frame, std::int32_t width, std::int32_t height,
                      Grid* grid, const Pictures& pictures, std::uint32_t ticks);
