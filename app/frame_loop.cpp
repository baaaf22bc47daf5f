// The frame loop. It never waits by itself: messages are peeked, not waited for, and
// the only wait is the display's, whose present keeps to the screen's refresh, so the
// frame rate is what the drawing and the presentation allow. Each frame is a function of
// the clock alone, so a switch of display modes loses nothing: the next frame is the one
// of the clock at that moment. A frame is drawn only when it is presented: while the
// fullscreen display is inactive nothing is drawn, and the first frame after it is
// active again is that of the clock then.
#include "app/frame_loop.h"

#include "app/frame_present.h"
#include "display/display.h"

namespace {

// A window's client area is its scale times the frame; fullscreen takes the screen.
void size_window_for(const DisplayChoice& choice)
{
    if (!choice.fullscreen) {
        display_size_window(FRAME_WIDTH * choice.window_scale, FRAME_HEIGHT * choice.window_scale);
    }
}

}  // namespace

int frame_loop_open_display(const DisplayChoice& choice)
{
    if (!display_open(choice.title, FRAME_WIDTH, FRAME_HEIGHT, choice.fullscreen)) return 0;
    size_window_for(choice);
    return 1;
}

int frame_loop_is_switch_key(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return 0;
    if ((msg.lParam & KEY_LPARAM_REPEAT) != 0) return 0;
    if (msg.wParam == VK_F11) return 1;
    return msg.message == WM_SYSKEYDOWN && msg.wParam == VK_RETURN &&
           (msg.lParam & KEY_LPARAM_ALT) != 0;
}

int frame_loop_pump(MSG* msg, int* switch_asked)
{
    while (PeekMessageA(msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(msg);
        DispatchMessageA(msg);
        if (msg->message == WM_QUIT) return 1;
        if (switch_asked && frame_loop_is_switch_key(*msg)) *switch_asked = 1;
    }
    return 0;
}

int frame_loop_escape() { return GetAsyncKeyState(VK_ESCAPE) != 0; }

namespace {

// Gives the display back and opens it in the other mode. 0 when that open failed.
int switch_mode(DisplayChoice* choice)
{
    const std::int32_t fullscreen = choice->fullscreen ? 0 : 1;
    if (!display_reopen(choice->title, fullscreen)) return 0;
    choice->fullscreen = fullscreen;
    size_window_for(*choice);
    return 1;
}

}  // namespace

int frame_loop_run(Pixel* frame, Grid* grid, const Pictures& pictures, DisplayChoice* choice)
{
    MSG msg{};
    for (;;) {
        frame_present(frame, grid, pictures, GetTickCount());
        int switch_asked = 0;
        if (frame_loop_pump(&msg, &switch_asked) || frame_loop_escape()) return 1;
        if (switch_asked && !switch_mode(choice)) return 0;
    }
}
