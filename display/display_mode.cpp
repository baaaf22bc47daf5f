// Changing the display while the program runs: the window's size, and a switch between
// fullscreen and a window by giving the display back and opening it again.
#include "display/display_internal.h"

void display_size_window(std::int32_t client_width, std::int32_t client_height)
{
    RECT rect{0, 0, client_width, client_height};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    SetWindowPos(display_state.window, nullptr, 0, 0, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER);
}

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
