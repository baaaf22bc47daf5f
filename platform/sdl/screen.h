// Inside the layer: the screen that the DirectDraw shapes draw to, over SDL2. A screen
// presents into one window, fullscreen with a logical display scaled to it (aspect kept,
// nearest pixels) or windowed at the largest whole multiple of the picture that fits the
// client area; images are pictures of one layout held in the layer's memory. Every
// present is held to the display's refresh. No SDL type appears here.
#pragma once

#include <cstdint>

#include "platform/present/screen_layout.h"
#include "platform/winapi.h"

struct Screen;
struct ScreenImage;

// The layout of the window's pixels as the desktop holds them (the nearest of the four
// layouts for any layout of the same size), or none.
ScreenLayout screen_desktop_layout(HWND window);

// A screen for the window; fullscreen takes the whole screen and shows a logical display
// of logical_w x logical_h scaled to it. Null when the window is gone or nothing can
// present into it.
Screen* screen_open(HWND window, int fullscreen, int logical_w, int logical_h);
// Gives up what presents (a renderer takes its images' textures with it) and leaves
// fullscreen.
void screen_close(Screen* screen);
void screen_set_logical(Screen* screen, int logical_w, int logical_h);

// Counts the render resets seen since the screen was opened; textures made before the
// latest reset must be made again.
std::uint32_t screen_generation(const Screen* screen);

// Null when the texture cannot be made.
ScreenImage* screen_image_create(Screen* screen, int width, int height, ScreenLayout layout);
void screen_image_free(ScreenImage* image);
// Makes the texture again after a reset; 1 on success.
int screen_image_restore(ScreenImage* image);
// 1 while the image's texture predates the latest reset.
int screen_image_lost(const ScreenImage* image);

// Waits for the display's next refresh unless the presenter does, then presents src of
// pixels (the image's size and layout, pitch bytes per line) on dst: dst in client
// coordinates, or null for the whole logical display; src null for the whole image. An
// empty dst presents nothing. 1 on success.
int screen_show(Screen* screen, ScreenImage* image, const void* pixels, int pitch, const RECT* src,
                const RECT* dst);

// How many times screen_show has presented, over every screen the process opened.
std::uint32_t screen_presents();
