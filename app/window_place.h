// The window's place on the screen: the first window fits the screen's work area, its
// scale lowered where it must be, and opens centred on it.
#pragma once

#include "platform/winapi.h"

// The largest scale from 1 to `scale` whose window (a client area of scale times the
// frame, grown by the frame of a WS_OVERLAPPEDWINDOW) fits within work_area; 1 when
// none does.
int window_fit_scale(int scale, const RECT& work_area);

// Sizes the window for scale, lowered to fit the work area (stderr says so), and centres
// it on the work area, its top-left kept inside. Returns the scale used. Without a work
// area the window keeps its place and takes the scale asked for.
int window_place_first(HWND window, int scale);
