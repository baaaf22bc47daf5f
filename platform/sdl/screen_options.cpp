// How the screens over SDL2 show the frame beyond what the display services are asked
// for: the choice of whole multiples in fullscreen, read by each fullscreen screen as its
// logical display is set.
#include "platform/screen_options.h"

#include "platform/sdl/screen_internal.h"

namespace {

bool fullscreen_whole_multiples = false;

}  // namespace

void platform_fullscreen_whole_multiples(int on) { fullscreen_whole_multiples = on != 0; }

bool screen_whole_multiples_asked() { return fullscreen_whole_multiples; }
