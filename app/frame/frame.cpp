// Drawing one whole frame from the clock: grid, deformers, texture mapping, the
// crossfade with the background and the saturating add of the text picture, stage by
// stage or band by band, into a frame of Pixels or straight into a surface's lines.
#include "app/frame/frame.h"

#include <cstddef>
#include <cstdint>

#include "app/frame/frame_kernels.h"
#include "app/frame/schedule.h"

namespace {

constexpr std::int32_t BAND_BLOCKS = FRAME_BAND_WIDTH / BLOCK_SIZE;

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

void frame_lay_grid_with(const Kernels& kernels, Grid* grid, const FrameParams& p, FrameDeform last)
{
    grid_plane(grid, p.offset_u, p.offset_v);
    if (last == FrameDeform::plane) return;
    grid_wave_with(*kernels.deform, grid, p.wave_freq_x, p.wave_freq_y, p.wave_phase_x,
                   p.wave_phase_y, p.wave_amp);
    if (last == FrameDeform::wave) return;
    grid_ripple_with(*kernels.deform, grid, p.ripple_freq, p.ripple_phase, p.ripple_amp);
}

FrameParams frame_lay_grid(const Kernels& kernels, Grid* grid, std::uint32_t ticks,
                           FrameDeform last)
{
    const FrameParams p = frame_schedule(ticks);
    frame_lay_grid_with(kernels, grid, p, last);
    return p;
}

void frame_draw_stages(const Kernels& kernels, Pixel* frame, std::int32_t width,
                       std::int32_t height, Grid* grid, const Pictures& pictures,
                       std::uint32_t ticks)
{
    const FrameParams p = frame_lay_grid(kernels, grid, ticks);
    const auto pixels = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    kernels.map(frame, width, height, grid, pictures.texture);
    kernels.crossfade(frame, pictures.image, pixels, p.weight);
    kernels.add(frame, pictures.text, pixels);
}

namespace {

// A 32-bit frame of FRAME_STREAM_BYTES and more is stored past the caches: nothing
// reads it before the frame is done, and keeping it would push the pictures out of the
// caches; a smaller one is better left in them (see BENCHMARKS.md).
bool streams(std::int32_t width, std::int32_t height)
{
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u >=
           FRAME_STREAM_BYTES;
}

// Where the band's lines go. A 32-bit surface whose lines hold whole Pixels takes the
// blend's stores as they are; any other surface gets each line blended in place in the
// band, which is in the first- or second-level cache, and converted from there, so the
// surface is the only memory the frame writes.
struct BandStore {
    const Kernels& kernels;
    const SurfaceLines& surface;
    const Pictures& pictures;
    std::int32_t width;
    std::int32_t weight;
    LineConverter convert;
    std::ptrdiff_t bytes_per_pixel;
    bool direct;
    CrossfadeAddFn direct_store;

    BandStore(const Kernels& k, const SurfaceLines& s, const Pictures& p, std::int32_t w,
              std::int32_t h, std::int32_t frame_weight)
        : kernels(k),
          surface(s),
          pictures(p),
          width(w),
          weight(frame_weight),
          convert(kernels_converter(k, s.bit_count)),
          bytes_per_pixel(static_cast<std::ptrdiff_t>(converter_bytes_per_pixel(s.bit_count))),
          direct(s.bit_count == 32 && (reinterpret_cast<std::uintptr_t>(s.first) |
                                       static_cast<std::uintptr_t>(s.pitch)) %
                                              alignof(Pixel) ==
                                          0),
          direct_store(streams(w, h) ? k.crossfade_add_stream : k.crossfade_add)
    {
    }

    // count pixels of frame line y from column x, mapped into the band at mapped.
    void line(Pixel* mapped, std::int32_t y, std::int32_t x, std::uint32_t count) const
    {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * width + x;
        std::uint8_t* dst = surface.first + static_cast<std::ptrdiff_t>(y) * surface.pitch +
                            static_cast<std::ptrdiff_t>(x) * bytes_per_pixel;
        if (direct) {
            direct_store(reinterpret_cast<Pixel*>(dst), mapped, pictures.image + at,
                         pictures.text + at, count, weight);
            return;
        }
        kernels.crossfade_add(mapped, mapped, pictures.image + at, pictures.text + at, count,
                              weight);
        convert(dst, mapped, count * 4u);
    }

    // A whole band of BLOCK_SIZE lines at once where the surface's lines follow each other
    // as the frame's do: one run of memory for the blend and the prefetchers.
    bool whole_band(Pixel* mapped, std::int32_t row) const
    {
        if (!direct || surface.pitch != static_cast<std::ptrdiff_t>(width) * 4) return false;
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(row) * BLOCK_SIZE * width;
        direct_store(reinterpret_cast<Pixel*>(surface.first) + at, mapped, pictures.image + at,
                     pictures.text + at, static_cast<std::uint32_t>(width * BLOCK_SIZE), weight);
        return true;
    }
};

// By bands into a surface's lines, each band line converted as it is stored.
void draw_bands_into(const Kernels& kernels, const SurfaceLines& surface, std::int32_t width,
                     std::int32_t height, Grid* grid, const Pictures& pictures, std::uint32_t ticks)
{
    const FrameParams p = frame_lay_grid(kernels, grid, ticks);
    const BandStore store(kernels, surface, pictures, width, height, p.weight);
    // The frame's band of 320 x 8 pixels (10 KiB) stays in the first-level cache; wider
    // frames take bands of their whole width, so that the blend reads the pictures and
    // writes the surface as one run of memory each, which the prefetchers follow.
    alignas(64) Pixel band[FRAME_BAND_WIDTH * BLOCK_SIZE];
    const std::int32_t blocks_across = width / BLOCK_SIZE;
    for (std::int32_t row = 0; row < height / BLOCK_SIZE; ++row) {
        for (std::int32_t first = 0; first < blocks_across; first += BAND_BLOCKS) {
            const std::int32_t blocks =
                blocks_across - first < BAND_BLOCKS ? blocks_across - first : BAND_BLOCKS;
            const BandGrid part(*grid, row, first, blocks);
            const std::int32_t band_width = blocks * BLOCK_SIZE;
            kernels.map(band, band_width, BLOCK_SIZE, &part.grid, pictures.texture);
            if (band_width == width && store.whole_band(band, row)) continue;
            for (std::int32_t line = 0; line < BLOCK_SIZE; ++line) {
                store.line(band + line * band_width, row * BLOCK_SIZE + line, first * BLOCK_SIZE,
                           static_cast<std::uint32_t>(band_width));
            }
        }
    }
}

}  // namespace

void frame_draw_bands(const Kernels& kernels, Pixel* frame, std::int32_t width, std::int32_t height,
                      Grid* grid, const Pictures& pictures, std::uint32_t ticks)
{
    const SurfaceLines lines{reinterpret_cast<std::uint8_t*>(frame),
                             static_cast<std::ptrdiff_t>(width) * 4, 32};
    draw_bands_into(kernels, lines, width, height, grid, pictures, ticks);
}

void frame_draw_sized_into(const Kernels& kernels, const SurfaceLines& surface, std::int32_t width,
                           std::int32_t height, Pixel* scratch, Grid* grid,
                           const Pictures& pictures, std::uint32_t ticks)
{
    if (kernels.level != SimdLevel::scalar) {
        draw_bands_into(kernels, surface, width, height, grid, pictures, ticks);
        return;
    }
    frame_draw_stages(kernels, scratch, width, height, grid, pictures, ticks);
    const LineConverter convert = kernels_converter(kernels, surface.bit_count);
    const std::uint32_t line_bytes = static_cast<std::uint32_t>(width) * 4u;
    for (std::int32_t y = 0; y < height; ++y) {
        convert(surface.first + static_cast<std::ptrdiff_t>(y) * surface.pitch,
                scratch + static_cast<std::ptrdiff_t>(y) * width, line_bytes);
    }
}

void frame_draw_into(const Kernels& kernels, const SurfaceLines& surface, Pixel* scratch,
                     Grid* grid, const Pictures& pictures, std::uint32_t ticks)
{
    frame_draw_sized_into(kernels, surface, FRAME_WIDTH, FRAME_HEIGHT, scratch, grid, pictures,
                          ticks);
}

void frame_draw_with(const Kernels& kernels, Pixel* frame, Grid* grid, const Pictures& pictures,
                     std::uint32_t ticks)
{
    if (kernels.level == SimdLevel::scalar) {
        frame_draw_stages(kernels, frame, FRAME_WIDTH, FRAME_HEIGHT, grid, pictures, ticks);
    } else {
        frame_draw_bands(kernels, frame, FRAME_WIDTH, FRAME_HEIGHT, grid, pictures, ticks);
    }
}

void frame_draw(Pixel* frame, Grid* grid, const Pictures& pictures, std::uint32_t ticks)
{
    frame_draw_with(active_kernels(), frame, grid, pictures, ticks);
}
