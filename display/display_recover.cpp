// Opening the display again after an open that failed part of the way, as a switch of
// modes can: whatever that open made is given back first, so that the new open finds
// no object, window or class of it, and the cursor is shown again.
#include "display/display_internal.h"

namespace {

// The open may have failed before or after it hid the cursor; the count is brought back
// to zero, where a program starts.
void show_cursor_as_at_start()
{
    int count = ShowCursor(TRUE);
    while (count < 0) count = ShowCursor(TRUE);
    while (count > 0) count = ShowCursor(FALSE);
}

// Each object only when the failed open got as far as making it.
void discard_failed_open()
{
    DisplayState& s = display_state;
    if (s.primary != nullptr) s.primary->Release();
    if (s.ddraw != nullptr) s.ddraw->Release();
    if (s.window != nullptr) DestroyWindow(s.window);
    UnregisterClassA(DISPLAY_CLASS_NAME, s.instance);
    show_cursor_as_at_start();
}

}  // namespace

int display_recover(const char* title, std::int32_t fullscreen)
{
    const DisplayState failed = display_state;
    discard_failed_open();
    display_state_reset();
    return display_open(title, failed.width, failed.height, fullscreen);
}
