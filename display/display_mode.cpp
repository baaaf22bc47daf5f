// Changing the display while the program runs: a switch between fullscreen and a window
// by giving the display back and opening it again.
#include "display/display_internal.h"

int display_reopen(const char* title, std::int32_t fullscreen)
{
    const DisplayState before = display_state;
    display_close();
    // The close shows the cursor in both modes; after a window, where it was never
    // hidden, that raise is taken back so that a fullscreen open hides it again.
    if (!before.fullscreen) {
        ShowCursor(FALSE);
    }
    // Every field is as at program start, so the open finds no object of the old display.
    display_state_reset();
    return display_open(title, before.width, before.height, fullscreen);
}
