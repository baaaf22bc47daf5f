// The display's own options on Windows. The system's exclusive mode is the screen's own
// 320x240 mode, which the monitor scales, so --integer changes nothing there; where the
// screen has no such mode (most of today's), fullscreen is a borderless window over the
// desktop that our scaler fills, and --integer keeps that frame at a whole multiple.
#include "platform/screen_options.h"

#include "platform/win32/screen.h"

namespace {

bool fullscreen_whole_multiples = false;

}  // namespace

void platform_fullscreen_whole_multiples(int on) { fullscreen_whole_multiples = on != 0; }

ScreenFit screen_fullscreen_fit()
{
    return fullscreen_whole_multiples ? ScreenFit::whole_multiple : ScreenFit::aspect;
}
