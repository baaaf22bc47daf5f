// display_wndproc: paint shows the back surface again, close asks the loop to end,
// activation is followed in display_state.active, and the screen saver and the monitor's
// power-down are refused. Everything else gets the default handling.
#include "display/display_internal.h"

namespace {

// A paint request that arrives before the surfaces exist only gets the default handling.
void repaint(HWND window)
{
    const DisplayState& s = display_state;
    if (s.primary == nullptr) {
        return;
    }
    if (s.fullscreen) {
        s.primary->Flip(nullptr, DDFLIP_WAIT);  // the other buffer of the chain comes forward
    } else if (s.back_surface != nullptr) {
        display_show_in_window(window);
    }
}

// WPARAM is wider than the 32-bit flag: a value whose low 32 bits are all zero still
// counts as active, so it is stored as 1 rather than truncated to 0.
std::int32_t activation(WPARAM wparam)
{
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(wparam));
    return wparam != 0 && low == 0 ? 1 : low;
}

}  // namespace

LRESULT CALLBACK display_wndproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_PAINT:
        repaint(window);  // even while inactive
        break;
    case WM_CLOSE:
        PostQuitMessage(0);  // the window stays until display_close
        return 0;
    case WM_ACTIVATEAPP:
        display_state.active = activation(wparam);  // any nonzero value counts as active
        break;
    case WM_SYSCOMMAND:
        // Compared whole, the low four bits included: only the exact commands are refused.
        if (wparam == SC_SCREENSAVE || wparam == SC_MONITORPOWER) {
            return 0;
        }
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}
