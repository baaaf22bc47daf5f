// The demo: loads its pictures, opens the display fullscreen at 320x240 and draws,
// composes and presents frames until Escape or the window's close.
#include <cstdlib>

#include "app/fatal_error.h"
#include "app/pictures.h"
#include "app/schedule.h"
#include "display/display.h"
#include "platform/winapi.h"

namespace {

constexpr char TITLE[] = "software rendering examplecode by velto/zarnim";
constexpr char DATA_DIR[] = "data";

// The frame every stage draws into, rows top to bottom, pitch FRAME_WIDTH.
Pixel frame_buffer[FRAME_PIXELS];

// Dispatches every waiting message; 1 when WM_QUIT was among them. The messages queued
// behind WM_QUIT stay in the queue.
int pump_messages(MSG* msg)
{
    while (PeekMessageA(msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(msg);
        DispatchMessageA(msg);
        if (msg->message == WM_QUIT) return 1;
    }
    return 0;
}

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

    MSG msg{};
    for (;;) {
        frame_draw(frame_buffer, grid, pictures, GetTickCount());
        display_present(frame_buffer);
        if (pump_messages(&msg)) break;
        // All 16 bits: a press released again since the last look ends the loop too.
        if (GetAsyncKeyState(VK_ESCAPE) != 0) break;
    }

    grid_free(grid);
    std::free(pictures.texture);
    std::free(pictures.image);
    std::free(pictures.text);
    display_close();
    return 0;
}
