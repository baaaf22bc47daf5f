// The viewer's keys and the frame-rate title. The frame saved by F12 is drawn again for
// its clock value, so it is exactly the frame on the screen whatever the display holds;
// drawing it again costs about one frame (some 80 µs in demo-bench), writing it is the
// worker's.
#include "app/frame_controls.h"

#include <string>

#include "app/frame_shot.h"
#include "display/display.h"

int frame_controls_key(FrameControls* controls, const MSG& msg, std::uint32_t now)
{
    if (msg.message != WM_KEYDOWN) return 0;
    const bool repeat = (msg.lParam & KEY_LPARAM_REPEAT) != 0;
    ClockControl* clock = &controls->clock;
    switch (msg.wParam) {
    case VK_SPACE:
        if (!repeat) clock_control_toggle(clock, now, controls->shown);
        return 1;
    case VK_LEFT: clock_control_step_refreshes(clock, -1); return 1;
    case VK_RIGHT: clock_control_step_refreshes(clock, 1); return 1;
    case VK_PRIOR: clock_control_step_seconds(clock, 1); return 1;
    case VK_NEXT: clock_control_step_seconds(clock, -1); return 1;
    case VK_F12:
        if (!repeat) controls->save_asked = true;
        return 1;
    default: return repeat ? 0 : view_controls_key(&controls->views, msg.wParam);
    }
}

void frame_controls_after_frame(FrameControls* controls, Grid* grid, const Pictures& pictures,
                                const char* title, std::uint32_t now)
{
    if (controls->save_asked) {
        controls->save_asked = false;
        controls->shots.post(controls->shown, frame_shot_draw(grid, pictures, controls->shown));
    }
    std::uint32_t per_second = 0;
    const bool counted = controls->show_fps && frame_rate_count(&controls->rate, now, &per_second);
    if (counted) controls->fps = " - " + std::to_string(per_second) + " fps";
    // The whole frame's title is set only when it changes, as it always was; a view's
    // whenever its numbers do.
    ViewControls& views = controls->views;
    const bool plain = frame_view_plain(views.view);
    if (plain && views.title_set.empty() && !counted) return;
    std::string text = view_controls_title(views, title, controls->shown, controls->fps);
    if (!plain && text == views.title_set) return;
    SetWindowTextA(display_state.window, text.c_str());
    views.title_set = plain ? std::string() : std::move(text);
}
