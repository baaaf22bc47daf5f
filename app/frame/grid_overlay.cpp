// The grid over a stage of the frame, and the grid laid on the texture where the mapper
// samples it.
#include "app/frame/grid_overlay.h"

#include <cstddef>
#include <cstring>

#include "app/frame/frame.h"
#include "render/map.h"

namespace {

// Along an edge, the pixels at these distances past a point (mod 8) are drawn: 7, 0 and 1
// make the plus around the point, 3 and 5 the dots between two points.
constexpr bool EDGE_DRAWN[BLOCK_SIZE] = {true, true, false, true, false, true, false, true};

constexpr std::uint8_t MARK_NONE = 0;
constexpr std::uint8_t MARK_EDGE = 1;
constexpr std::uint8_t MARK_POINT = 2;

// The texture view's colours: the texture at half brightness, so that the grid drawn at
// full brightness stands out of any texel: edges white, points yellow.
constexpr Pixel HALF_MASK = 0x007F7F7Fu;
constexpr Pixel EDGE_COLOUR = 0x00FFFFFFu;
constexpr Pixel POINT_COLOUR = 0x00FFFF00u;
constexpr Pixel MARK_COLOURS[] = {0, EDGE_COLOUR, POINT_COLOUR};

constexpr std::uint32_t TEXEL_MASK = TEXTURE_SIZE - 1;

// The texel of a point as the mapper takes it for the block whose top-left corner it is:
// bits 16-23 of each 16.16 coordinate, so the grid repeats every 256 texels.
std::uint32_t point_texel(const GridPoint& point)
{
    const auto u = static_cast<std::uint32_t>(to_fixed(static_cast<double>(point.u)));
    const auto v = static_cast<std::uint32_t>(to_fixed(static_cast<double>(point.v)));
    return (((v >> 16) & TEXEL_MASK) << 8) | ((u >> 16) & TEXEL_MASK);
}

// A point's texel and its four neighbours, wrapping as the texture does.
void mark_point(std::uint8_t* marks, std::uint32_t texel)
{
    const std::uint32_t u = texel & TEXEL_MASK;
    const std::uint32_t v = texel >> 8;
    marks[texel] = MARK_POINT;
    marks[(v << 8) | ((u + 1) & TEXEL_MASK)] = MARK_POINT;
    marks[(v << 8) | ((u - 1) & TEXEL_MASK)] = MARK_POINT;
    marks[(((v + 1) & TEXEL_MASK) << 8) | u] = MARK_POINT;
    marks[(((v - 1) & TEXEL_MASK) << 8) | u] = MARK_POINT;
}

// Every texel taken for a pixel on a block's top or left edge, then every point.
void mark_grid(std::uint8_t* marks, const Pixel* sampled, const Grid* grid)
{
    std::memset(marks, MARK_NONE, static_cast<std::size_t>(TEXTURE_SIZE) * TEXTURE_SIZE);
    for (std::int32_t y = 0; y < FRAME_HEIGHT; ++y) {
        const Pixel* line = sampled + static_cast<std::ptrdiff_t>(y) * FRAME_WIDTH;
        const std::int32_t step = y % BLOCK_SIZE == 0 ? 1 : BLOCK_SIZE;
        for (std::int32_t x = 0; x < FRAME_WIDTH; x += step) marks[line[x] & 0xFFFFu] = MARK_EDGE;
    }
    const std::int32_t points = grid->cols * grid->rows;
    for (std::int32_t k = 0; k < points; ++k) mark_point(marks, point_texel(grid->points[k]));
}

}  // namespace

int grid_overlay_covers(std::int32_t x, std::int32_t y)
{
    const bool on_line = y % BLOCK_SIZE == 0 && EDGE_DRAWN[x % BLOCK_SIZE];
    const bool on_column = x % BLOCK_SIZE == 0 && EDGE_DRAWN[y % BLOCK_SIZE];
    return on_line || on_column;
}

void grid_overlay_draw(Pixel* frame, std::int32_t width, std::int32_t height)
{
    for (std::int32_t y = 0; y < height; ++y) {
        Pixel* line = frame + static_cast<std::ptrdiff_t>(y) * width;
        for (std::int32_t x = 0; x < width; ++x) {
            if (grid_overlay_covers(x, y)) line[x] ^= GRID_OVERLAY_XOR;
        }
    }
}

void grid_overlay_texture_view(Pixel* frame, const Pixel* sampled, const Grid* grid,
                               const Pixel* texture, std::uint8_t* marks)
{
    mark_grid(marks, sampled, grid);
    constexpr std::int32_t RIGHT = TEXTURE_VIEW_LEFT + TEXTURE_SIZE;
    for (std::int32_t y = 0; y < FRAME_HEIGHT; ++y) {
        Pixel* line = frame + static_cast<std::ptrdiff_t>(y) * FRAME_WIDTH;
        const Pixel* row = texture + static_cast<std::ptrdiff_t>(y) * TEXTURE_SIZE;
        const std::uint8_t* row_marks = marks + static_cast<std::ptrdiff_t>(y) * TEXTURE_SIZE;
        for (std::int32_t x = 0; x < TEXTURE_VIEW_LEFT; ++x) line[x] = 0;
        for (std::int32_t u = 0; u < TEXTURE_SIZE; ++u) {
            const std::uint8_t mark = row_marks[u];
            line[TEXTURE_VIEW_LEFT + u] =
                mark != MARK_NONE ? MARK_COLOURS[mark] : (row[u] >> 1) & HALF_MASK;
        }
        for (std::int32_t x = RIGHT; x < FRAME_WIDTH; ++x) line[x] = 0;
    }
}
