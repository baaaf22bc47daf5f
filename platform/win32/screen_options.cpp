// The display's own options on Windows: the system's exclusive mode is the screen's own
// 320x240 mode, which the monitor scales, so there is nothing to choose here.
#include "platform/screen_options.h"

void platform_fullscreen_whole_multiples(int) {}
