// The page's presenter: the canvas bytes in one static block, which the page wraps once
// as its ImageData, and the pictures in the canvas's byte order.
#include "web/canvas.h"

#include "render/map.h"

namespace {

constexpr std::uint32_t LINE_BYTES = FRAME_WIDTH * CANVAS_BYTES_PER_PIXEL;

alignas(16) std::uint8_t canvas[FRAME_PIXELS * CANVAS_BYTES_PER_PIXEL];

// Red and blue change places; the fourth byte becomes alpha.
void to_canvas_order(Pixel* pixels, std::uint32_t count, std::uint32_t alpha)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        const Pixel p = pixels[i];
        pixels[i] = ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16) | alpha << 24;
    }
}

}  // namespace

std::uint8_t* canvas_bytes() { return canvas; }

void canvas_order_pictures(const Pictures& pictures)
{
    to_canvas_order(pictures.texture, TEXTURE_SIZE * TEXTURE_SIZE, 0);
    to_canvas_order(pictures.image, FRAME_PIXELS, 0);
    to_canvas_order(pictures.text, FRAME_PIXELS, 0xFFu);
}

void canvas_lend(FrameDraw draw, const void* context)
{
    draw(SurfaceLines{canvas, LINE_BYTES, 32}, context);
}
