// Drawing one whole frame from the clock: grid, deformers, texture mapping, the
// crossfade with the background and the saturating add of the text picture, stage by
// stage or band by band.
#include "app/frame.h"

#include <cstddef>

#include "app/schedule.h"
#include "common/kernels.h"

namespace {

constexpr std::int32_t BAND_BLOCKS = FRAME_BAND_WIDTH / BLOCK_SIZE;

// plane, wave and ripple: the grid every way of drawing starts from.
FrameParams lay_grid(const Kernels& kernels, Grid* grid, std::uint32_t ticks)
{
    const FrameParams p = frame_schedule(ticks);
    grid_plane(grid, p.offset_u, p.offset_v);
    grid_wave_with(kernels.deform, grid, p.wave_freq_x, p.wave_freq_y, p.wave_phase_x,
                   p.wave_phase_y, p.wave_amp);
    grid_ripple_with(kernels.deform, grid, p.ripple_freq, p.ripple_phase, p.ripple_amp);
    return p;
}

// The points of blocks [first, first + blocks) of one row of blocks: two rows of points,
// copied so that the mapper sees a grid of its own exactly that wide.
struct BandGrid {
    GridPoint points[2 * (BAND_BLOCKS + 1)];
    Grid grid;

    BandGrid(const Grid& whole, std::int32_t row, std::int32_t first, std::int32_t blocks)
        : grid{blocks + 1, 2, points}
    {
        const GridPoint* top = whole.points + static_cast<std::ptrdiff_t>(row) * whole.cols + first;
        for (std::int32_t j = 0; j <= blocks; ++j) {
            points[j] = top[j];
            points[blocks + 1 + j] = top[whole.cols + j];
        }
    }
};

}  // namespace

void frame_draw_stages(const Kernels& kernels, Pixel* frame, std::int32_t width,
                       std::int32_t height, Grid* grid, const Pictures& pictures,
                       std::uint32_t ticks)
{
    const FrameParams p = lay_grid(kernels, grid, ticks);
    const auto pixels = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    kernels.map(frame, width, height, grid, pictures.texture);
    kernels.crossfade(frame, pictures.image, pixels, p.weight);
    kernels.add(frame, pictures.text, pixels);
}

void frame_draw_bands(const Kernels& kernels, Pixel* frame, std::int32_t width, std::int32_t height,
                      Grid* grid, const Pictures& pictures, std::uint32_t ticks)
{
    const FrameParams p = lay_grid(kernels, grid, ticks);
    // The frame's band of 320 x 8 pixels (10 KiB) stays in the first-level cache; wider
    // frames take bands of their whole width, so that the blend reads the pictures and
    // writes the frame as one run of memory each, which the prefetchers follow.
    alignas(64) Pixel band[FRAME_BAND_WIDTH * BLOCK_SIZE];
    const std::int32_t blocks_across = width / BLOCK_SIZE;
    for (std::int32_t row = 0; row < height / BLOCK_SIZE; ++row) {
        for (std::int32_t first = 0; first < blocks_across; first += BAND_BLOCKS) {
            const std::int32_t blocks =
                blocks_across - first < BAND_BLOCKS ? blocks_across - first : BAND_BLOCKS;
            const BandGrid part(*grid, row, first, blocks);
            const std::int32_t band_width = blocks * BLOCK_SIZE;
            kernels.map(band, band_width, BLOCK_SIZE, &part.grid, pictures.texture);
            if (band_width == width) {
                const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(row) * BLOCK_SIZE * width;
                kernels.crossfade_add(frame + at, band, pictures.image + at, pictures.text + at,
                                      static_cast<std::uint32_t>(band_width * BLOCK_SIZE),
                                      p.weight);
                continue;
            }
            for (std::int32_t line = 0; line < BLOCK_SIZE; ++line) {
                const std::ptrdiff_t at =
                    static_cast<std::ptrdiff_t>(row * BLOCK_SIZE + line) * width +
                    first * BLOCK_SIZE;
                kernels.crossfade_add(frame + at, band + line * band_width, pictures.image + at,
                                      pictures.text + at, static_cast<std::uint32_t>(band_width),
                                      p.weight);
            }
        }
    }
}

void frame_draw_sized(const Kernels& kernels, Pixel* frame, std::int32_t width, std::int32_t height,
                      Grid* grid, const Pictures& pictures, std::uint32_t ticks)
{
    if (kernels.level == SimdLevel::scalar) {
        frame_draw_stages(kernels, frame, width, height, grid, pictures, ticks);
    } else {
        frame_draw_bands(kernels, frame, width, height, grid, pictures, ticks);
    }
}

void frame_draw_with(const Kernels& kernels, Pixel* frame, Grid* grid, const Pictures& pictures,
                     std::uint32_t ticks)
{
    frame_draw_sized(kernels, frame, FRAME_WIDTH, FRAME_HEIGHT, grid, pictures, ticks);
}

void frame_draw(Pixel* frame, Grid* grid, const Pictures& pictures, std::uint32_t ticks)
{
    frame_draw_with(active_kernels(), frame, grid, pictures, ticks);
}
