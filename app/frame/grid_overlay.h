// The grid drawn over a picture so that it shows on any colour: each pixel of the overlay
// has every colour channel moved by half its range (XOR 0x808080), which no picture can
// hide, and every other pixel is left as it is.
#pragma once

#include <cstdint>

#include "common/pixel.h"
#include "render/grid.h"

constexpr Pixel GRID_OVERLAY_XOR = 0x00808080u;

// 1 for a pixel of the overlay over a frame: the blocks' edges run along every 8th line and
// column, dotted (every other pixel) so that the stage shows through, and each point of the
// grid (a corner of 8x8 blocks) is a solid plus of 5 pixels on those edges.
int grid_overlay_covers(std::int32_t x, std::int32_t y);

// The overlay over a frame of width x height pixels (pitch width): every pixel that
// grid_overlay_covers changed, no other.
void grid_overlay_draw(Pixel* frame, std::int32_t width, std::int32_t height);

// The texture view: the 256x256 texture at half brightness in a frame of FRAME_WIDTH x FRAME_HEIGHT
// with its left edge at TEXTURE_VIEW_LEFT and its rows 0 to 239 shown (the frame is 240 lines high,
// so rows 240 to 255 fall below it), black on both sides, and the grid laid on it where the mapper
// samples it this frame at full brightness: in white every texel that a pixel on a block's top or
// left edge took, in yellow each of the grid's points at its (u, v) wrapped at 256 as the mapper
// wraps them, as a plus of 5 texels. sampled holds, for each pixel of the frame, the index (v * 256
// + u) of the texel the mapper took for it; it may be frame itself. marks is room for one byte a
// texel.
constexpr std::int32_t TEXTURE_VIEW_LEFT = 32;
void grid_overlay_texture_view(Pixel* frame, const Pixel* sampled, const Grid* grid,
                               const Pixel* texture, std::uint8_t* marks);
