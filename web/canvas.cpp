// The page's presenter: the canvas bytes in one static block, which the page wraps once
// as its ImageData; the pictures in the canvas's byte order for the whole frame, and each
// line of a view through the converter to R, G, B, A.
#include "web/canvas.h"

#include "display/convert/convert.h"
#include "render/map.h"

namespace {

constexpr std::uint32_t LINE_BYTES = FRAME_WIDTH * CANVAS_BYTES_PER_PIXEL;

alignas(16) std::uint8_t canvas[FRAME_PIXELS * CANVAS_BYTES_PER_PIXEL];

// The pictures in the canvas's byte order (865 KB together).
alignas(16) Pixel canvas_texture[TEXTURE_SIZE * TEXTURE_SIZE];
alignas(16) Pixel canvas_image[FRAME_PIXELS];
alignas(16) Pixel canvas_text[FRAME_PIXELS];
const Pictures canvas_pictures{canvas_texture, canvas_image, canvas_text};

// Red and blue change places; the fourth byte becomes alpha.
void to_canvas_order(Pixel* to, const Pixel* from, std::uint32_t count, std::uint32_t alpha)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        const Pixel p = from[i];
        to[i] = ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16) | alpha << 24;
    }
}

}  // namespace

std::uint8_t* canvas_bytes() { return canvas; }

const Pictures* canvas_order_pictures(const Pictures& decoded)
{
    to_canvas_order(canvas_texture, decoded.texture, TEXTURE_SIZE * TEXTURE_SIZE, 0);
    to_canvas_order(canvas_image, decoded.image, FRAME_PIXELS, 0);
    to_canvas_order(canvas_text, decoded.text, FRAME_PIXELS, 0xFFu);
    return &canvas_pictures;
}

void canvas_lend(FrameDraw draw, const void* context)
{
    draw(SurfaceLines{canvas, LINE_BYTES, 32}, context);
}

void canvas_present(const Pixel* frame)
{
    const LineConverter to_canvas = converter_rgba();
    for (std::uint32_t y = 0; y < FRAME_HEIGHT; ++y) {
        to_canvas(canvas + y * LINE_BYTES, frame + y * FRAME_WIDTH, LINE_BYTES);
    }
}
