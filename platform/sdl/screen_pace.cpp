// The pacing duty of the screens over SDL2 beyond their presents: a fullscreen screen
// whose frame presented nothing (the display's owner inactive) waits for the refresh when
// the message pump sees the frame end, so that the loop never spins. The screens tell the
// pump of the frame's end by a hook, which keeps the message services free of the screen.
#include "platform/sdl/screen_internal.h"
#include "platform/sdl/window_internal.h"

namespace {

constexpr int OPEN_SCREENS_MAX = 4;
Screen* open_screens[OPEN_SCREENS_MAX] = {};

void screen_frame_end()
{
    for (Screen* screen : open_screens) {
        if (screen != nullptr && screen->fullscreen && !screen->presented) {
            pacer_wait(&screen->pacer, pace_clock_monotonic());
        }
        if (screen != nullptr) {
            screen->presented = false;
        }
    }
}

}  // namespace

void screen_pace_track(Screen* screen)
{
    messages_on_frame_end(screen_frame_end);
    for (Screen*& slot : open_screens) {
        if (slot == nullptr) {
            slot = screen;
            return;
        }
    }
}

void screen_pace_untrack(const Screen* screen)
{
    for (Screen*& slot : open_screens) {
        if (slot == screen) {
            slot = nullptr;
        }
    }
}
