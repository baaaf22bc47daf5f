// Rectangle services and the fixed window frame that AdjustWindowRect and window creation
// share, so that a window made from an adjusted rectangle has exactly the asked client area.
#include "platform/sdl/window_internal.h"

namespace {

constexpr LONG FRAME_SIZING = 8;    // each side and the bottom of a sizable frame
constexpr LONG FRAME_BORDER = 1;    // a plain one-pixel border
constexpr LONG FRAME_CAPTION = 23;  // the title bar, above the top frame
constexpr LONG FRAME_MENU = 20;     // one line of menu bar

}  // namespace

RECT window_frame_insets(DWORD style, BOOL menu)
{
    LONG side = 0;
    if ((style & WS_THICKFRAME) != 0) {
        side = FRAME_SIZING;
    } else if ((style & WS_CAPTION) != 0) {
        side = FRAME_BORDER;
    }
    LONG top = side;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        top += FRAME_CAPTION;
    }
    if (menu) {
        top += FRAME_MENU;
    }
    return RECT{side, top, side, side};
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu)
{
    if (rect == nullptr) {
        return FALSE;
    }
    const RECT insets = window_frame_insets(style, menu);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

BOOL OffsetRect(RECT* rect, int dx, int dy)
{
    if (rect == nullptr) {
        return FALSE;
    }
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    if (rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}
