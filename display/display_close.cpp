// display_close: gives the display back. Only the primary and the DirectDraw object are
// released (the back buffer and the clipper go with them); the release of the DirectDraw
// object is the last DirectDraw call and restores the display mode and access.
#include "display/display_internal.h"

void display_close()
{
    DisplayState& s = display_state;
    if (s.primary != nullptr) {
        s.primary->Release();
    }
    s.ddraw->Release();
    s.ddraw = nullptr;
    DestroyWindow(s.window);
    UnregisterClassA(DISPLAY_CLASS_NAME, s.instance);
    ShowCursor(TRUE);  // in both modes: in a window this raises the count above zero
}
