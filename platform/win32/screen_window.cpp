// The window of our DirectDraw on Windows: covering the screen for the scaled fullscreen frame, its
// paint requests, and the wait while another program is active in fullscreen, so that no frame is
// drawn that nobody would see.
#include "platform/win32/screen.h"

namespace {

HWND followed_window = nullptr;
WNDPROC previous_procedure = nullptr;
bool wait_when_inactive = false;
bool active = true;
bool waiting = false;
bool paint_asked = false;

// Messages are taken as they come, with no time limit: the program has nothing to do
// until it is active again. A quit asked meanwhile is put back for the frame loop.
void wait_for_activation(HWND window)
{
    waiting = true;
    MSG msg;
    while (!active && IsWindow(window) && followed_window == window) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    waiting = false;
}

LRESULT CALLBACK following_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_PAINT) paint_asked = true;
    const LRESULT result = CallWindowProcA(previous_procedure, window, message, wparam, lparam);
    if (message == WM_ACTIVATEAPP && window == followed_window && wait_when_inactive) {
        active = wparam != 0;
        if (!active && !waiting) wait_for_activation(window);
    }
    return result;
}

}  // namespace

void screen_cover(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info)) return;
    const RECT& r = info.rcMonitor;
    SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(WS_POPUP | WS_VISIBLE));
    SetWindowPos(window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

void screen_follow(HWND window, bool wait)
{
    screen_stop_following();
    wait_when_inactive = wait;
    active = true;
    followed_window = window;
    previous_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&following_procedure)));
    if (previous_procedure == nullptr) followed_window = nullptr;
}

void screen_stop_following()
{
    if (followed_window == nullptr) return;
    if (IsWindow(followed_window)) {
        SetWindowLongPtrA(followed_window, GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(previous_procedure));
    }
    followed_window = nullptr;
    previous_procedure = nullptr;
}

bool screen_take_paint()
{
    const bool asked = paint_asked;
    paint_asked = false;
    return asked;
}
