// The video driver that SDL is to start where a Wayland display is named. SDL 2.26 tries
// X11 first, so that on a desktop with both (XWayland) the demo would be an X client,
// scaled and blurred by the compositor at output scales above 1; Wayland is asked for
// first instead, as SDL 3 and GTK 4 do. And SDL's Wayland driver crashes in its video
// start on a compositor without a seat (weston's headless backend), so the compositor's
// globals are looked at first, and such a compositor is refused with a reason.
#pragma once

// Sets SDL's driver hint unless SDL_VIDEODRIVER names one; looks at the Wayland display
// once, before SDL's video starts.
void wayland_choose_driver();

// Why the Wayland display was refused, or null when it was not: then no driver is to be
// started.
const char* wayland_refusal();
