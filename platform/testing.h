// What tests and test programs may ask of the layer beyond the services themselves.
#pragma once

#include <cstdint>

// How many times DefWindowProcA has run since the program started; a test compares it
// before and after a call to see whether a window procedure passed a message on.
std::uint32_t platform_default_calls();

// How many presents have reached a screen since the program started: flips and blits
// that brought a picture to the window, not those the layer had no need to show.
std::uint32_t platform_presents();

// Limits the depths that SetDisplayMode of the SDL2 display accepts, from the next
// DirectDrawCreate on: bit 0 for 32 bits per pixel, bit 1 for 24, bit 2 for 16 (all three
// by default), so that the fallback to 24 and 16 bits can be run on any screen.
void platform_display_offer_depths(std::uint32_t mask);
constexpr std::uint32_t PLATFORM_DEPTH_32 = 1;
constexpr std::uint32_t PLATFORM_DEPTH_24 = 2;
constexpr std::uint32_t PLATFORM_DEPTH_16 = 4;

// Off: an end signal only asks the window to close, and the process is not ended at the
// deadline or by a second signal, so that a test can raise end signals in its own process.
void platform_end_signals_forced(bool forced);

// Where given, every MessageBoxA hands its text and caption (null when none was given) to
// watch before the box is shown, and whether or not one can be; null stops it. The box's
// text can so be read by a test that cannot see the screen.
using PlatformMessageBoxWatch = void (*)(const char* text, const char* caption);
void platform_message_box_watch(PlatformMessageBoxWatch watch);
