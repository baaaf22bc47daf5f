// The first window's size and place. A window larger than the screen would put its
// title bar and close button out of reach, so the scale gives way first.
#include "app/window_place.h"

#include <algorithm>
#include <cstdio>

#include "app/frame/frame.h"

namespace {

RECT outer_rect(int scale)
{
    RECT rect{0, 0, FRAME_WIDTH * scale, FRAME_HEIGHT * scale};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    return rect;
}

LONG width_of(const RECT& r) { return r.right - r.left; }
LONG height_of(const RECT& r) { return r.bottom - r.top; }

// Where a length starts when it is centred on [from, from + room), kept from starting
// before `from` when it is longer than the room.
LONG centred(LONG from, LONG room, LONG length)
{
    return from + std::max<LONG>(0, (room - length) / 2);
}

}  // namespace

int window_fit_scale(int scale, const RECT& work_area)
{
    for (; scale > 1; --scale) {
        const RECT outer = outer_rect(scale);
        if (width_of(outer) <= width_of(work_area) && height_of(outer) <= height_of(work_area)) {
            break;
        }
    }
    return std::max(scale, 1);
}

int window_place_first(HWND window, int scale)
{
    RECT work{};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
        const RECT outer = outer_rect(scale);
        SetWindowPos(window, nullptr, 0, 0, width_of(outer), height_of(outer),
                     SWP_NOMOVE | SWP_NOZORDER);
        return scale;
    }
    const int fitted = window_fit_scale(scale, work);
    if (fitted != scale) {
        std::fprintf(stderr,
                     "demo: a window of %dx%d (--scale %d) does not fit the screen's work area "
                     "of %ldx%ld; it opens at --scale %d, %dx%d\n",
                     FRAME_WIDTH * scale, FRAME_HEIGHT * scale, scale,
                     static_cast<long>(width_of(work)), static_cast<long>(height_of(work)), fitted,
                     FRAME_WIDTH * fitted, FRAME_HEIGHT * fitted);
    }
    const RECT outer = outer_rect(fitted);
    const LONG w = width_of(outer);
    const LONG h = height_of(outer);
    SetWindowPos(window, nullptr, centred(work.left, width_of(work), w),
                 centred(work.top, height_of(work), h), w, h, SWP_NOZORDER);
    return fitted;
}
