// The demo: loads its pictures, opens the display fullscreen at 320x240 and draws,
// composes and presents frames until Escape or the window's close.
#include <cstdlib>

#include "app/fatal_error.h"
#include "app/frame_loop.h"
#include "app/pictures.h"
#include "app/frame.h"
#include "display/display.h"

namespace {

constexpr char TITLE[] = "software rendering examplecode by velto/zarnim";
constexpr char DATA_DIR[] = "data";

// The frame every stage draws into, rows top to bottom, pitch FRAME_WIDTH.
Pixel frame_buffer[FRAME_PIXELS];

}  // namespace

int main()
{
    // Texture, background, text: the first that cannot be loaded, or has another size
    // than the frame needs, ends the program before the display is opened.
    Pictures pictures{};
    if (!pictures_load(DATA_DIR, &pictures)) fatal_error("could not load texture");
    if (!display_open(TITLE, FRAME_WIDTH, FRAME_HEIGHT, 1)) {
        fatal_error("could not initialize directdraw");
    }
    Grid* grid = grid_create(FRAME_WIDTH, FRAME_HEIGHT);
    if (!grid) fatal_error("out of memory");

    frame_loop_run(frame_buffer, grid, pictures);

    grid_free(grid);
    std::free(pictures.texture);
    std::free(pictures.image);
    std::free(pictures.text);
    display_close();
    return 0;
}
