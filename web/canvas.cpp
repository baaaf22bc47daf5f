// The page's presenter: each line of the frame through the kernels' R, G, B, A converter
// into one static block, which the page wraps once as its ImageData.
#include "web/canvas.h"

#include "app/frame/frame.h"
#include "display/convert/convert.h"

namespace {

constexpr std::uint32_t LINE_BYTES = FRAME_WIDTH * CANVAS_BYTES_PER_PIXEL;

alignas(16) std::uint8_t canvas[FRAME_PIXELS * CANVAS_BYTES_PER_PIXEL];

}  // namespace

std::uint8_t* canvas_bytes() { return canvas; }

void canvas_present(const Pixel* frame)
{
    const LineConverter to_canvas = converter_rgba();
    for (std::uint32_t y = 0; y < FRAME_HEIGHT; ++y) {
        to_canvas(canvas + y * LINE_BYTES, frame + y * FRAME_WIDTH, LINE_BYTES);
    }
}
