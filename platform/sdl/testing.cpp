// What tests and test programs may ask of the layer beyond the services themselves; a
// library of its own that only they link.
#include "platform/testing.h"

#include "platform/sdl/ddraw_internal.h"
#include "platform/sdl/linux/end_signals.h"
#include "platform/sdl/message_box_internal.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/window_internal.h"

std::uint32_t platform_default_calls() { return window_default_calls(); }

void platform_display_offer_depths(std::uint32_t mask) { display_offered_depths = mask; }

void platform_end_signals_forced(bool forced) { end_signals_force(forced); }

void platform_message_box_watch(PlatformMessageBoxWatch watch) { message_box_watch = watch; }

std::uint32_t platform_presents() { return screen_presents(); }
