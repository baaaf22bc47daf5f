// The frame loop. It never waits: messages are peeked, not waited for, and there is no
// sleep, so the frame rate is what the drawing and the presentation allow. Each frame is
// a function of the clock alone.
#include "app/frame_loop.h"

#include "display/display.h"

int frame_loop_pump(MSG* msg)
{
    while (PeekMessageA(msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(msg);
        DispatchMessageA(msg);
        if (msg->message == WM_QUIT) return 1;
    }
    return 0;
}

int frame_loop_escape()
{
    return GetAsyncKeyState(VK_ESCAPE) != 0;
}

void frame_loop_run(Pixel* frame, Grid* grid, const Pictures& pictures)
{
    MSG msg{};
    for (;;) {
        frame_draw(frame, grid, pictures, GetTickCount());
        display_present(frame);
        if (frame_loop_pump(&msg) || frame_loop_escape()) return;
    }
}
