// The frame loop. It never waits by itself: messages are peeked, not waited for, and
// the only wait is the display's, whose present keeps to the screen's refresh, so the
// frame rate is what the drawing and the presentation allow. Each frame is a function of
// the clock alone, so a switch of display modes loses nothing: the next frame is the one
// of the clock at that moment. A frame is drawn only when it is presented: while the
// fullscreen display is inactive nothing is drawn, and the first frame after it is
// active again is that of the clock then.
#include "app/frame_loop.h"

#include <cstdio>

#include "app/frame/frame_step.h"
#include "app/frame/frame_view.h"
#include "app/window_place.h"
#include "display/display.h"
#include "platform/failure.h"

int frame_loop_open_display(const DisplayChoice& choice)
{
    if (!display_open(choice.title, FRAME_WIDTH, FRAME_HEIGHT, choice.fullscreen)) return 0;
    if (!choice.fullscreen) window_place_first(display_state.window, choice.window_scale);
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

int frame_loop_pump(MSG* msg, int* switch_asked, FrameControls* controls)
{
    while (PeekMessageA(msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(msg);
        DispatchMessageA(msg);
        if (msg->message == WM_QUIT) return 1;
        if (switch_asked && frame_loop_is_switch_key(*msg)) *switch_asked = 1;
        if (controls) frame_controls_key(controls, *msg, GetTickCount());
    }
    return 0;
}

int frame_loop_escape() { return GetAsyncKeyState(VK_ESCAPE) != 0; }

namespace {

// A window takes the place it had before fullscreen; the first one fits and is centred.
void place_window(DisplayChoice* choice)
{
    const RECT& r = choice->window_rect;
    if (!choice->window_rect_known) {
        choice->window_scale = window_place_first(display_state.window, choice->window_scale);
    } else {
        SetWindowPos(display_state.window, nullptr, r.left, r.top, r.right - r.left,
                     r.bottom - r.top, SWP_NOZORDER);
    }
}

const char* mode_name(std::int32_t fullscreen) { return fullscreen ? "fullscreen" : "a window"; }

// Gives the display back and opens it in the other mode; when that cannot be had, the
// mode it was in is opened again and the run goes on. 0 only when neither opens.
int switch_mode(DisplayChoice* choice)
{
    const std::int32_t fullscreen = choice->fullscreen ? 0 : 1;
    if (fullscreen) {
        choice->window_rect_known = GetWindowRect(display_state.window, &choice->window_rect);
    }
    if (display_reopen(choice->title, fullscreen)) {
        choice->fullscreen = fullscreen;
    } else {
        const char* reason = platform_display_failure();
        std::fprintf(stderr, "demo: could not switch to %s (%s); back to %s\n",
                     mode_name(fullscreen), reason[0] != '\0' ? reason : "the display refused",
                     mode_name(choice->fullscreen));
        if (!display_recover(choice->title, choice->fullscreen)) return 0;
    }
    if (!choice->fullscreen) place_window(choice);
    return 1;
}

}  // namespace

int frame_loop_run(Pixel* frame, Grid* grid, const Pictures& pictures, DisplayChoice* choice,
                   FrameControls* controls)
{
    MSG msg{};
    const FrameScene scene{frame, grid, &pictures};
    for (;;) {
        controls->shown = clock_control_value(controls->clock, GetTickCount());
        frame_view_step_into(scene, controls->shown, controls->views.view, controls->views.scratch,
                             display_present_drawn);
        int switch_asked = 0;
        if (frame_loop_pump(&msg, &switch_asked, controls) || frame_loop_escape()) return 1;
        frame_controls_after_frame(controls, grid, pictures, choice->title, GetTickCount());
        if (switch_asked && !switch_mode(choice)) return 0;
    }
}
