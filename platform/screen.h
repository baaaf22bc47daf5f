// Inside the layer: the screen that the DirectDraw shapes draw to, over SDL2's renderer.
// A screen renders into one window, fullscreen with a logical display scaled to it or
// windowed at the client area's size; images are streaming textures of one layout.
// No SDL type appears here.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

// Pixel layouts that surfaces hold. Byte order is little-endian: xrgb8888 is the Pixel
// word itself (B, G, R, X in memory), bgr24 three bytes B, G, R.
enum class ScreenLayout { none, xrgb8888, bgr24, rgb565, rgb555 };

struct LayoutInfo {
    std::uint32_t bytes_per_pixel;  // 0 for none
    std::uint32_t bit_count;        // as DirectDraw counts it: 32, 24, 16, 15
    std::uint32_t red_mask, green_mask, blue_mask;
};
LayoutInfo screen_layout_info(ScreenLayout layout);

struct Screen;
struct ScreenImage;

// SDL's video, counted: 1 when a display could be had, else 0 (start nothing to stop).
int screen_system_start();
void screen_system_stop();

// The layout of the window's pixels as the desktop holds them (the nearest of the four
// layouts for any layout of the same size), or none.
ScreenLayout screen_desktop_layout(HWND window);

// A renderer for the window; fullscreen takes the whole screen and shows a logical
// display of logical_w x logical_h scaled to it, aspect kept, nearest pixels, with vsync.
// Null when the window is gone or no renderer can be made.
Screen* screen_open(HWND window, int fullscreen, int logical_w, int logical_h);
// Destroys the renderer (and with it every image's texture) and leaves fullscreen.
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

// Uploads pixels (the image's size and layout, pitch bytes per line) into the image and
// presents src of it on dst: dst in client coordinates, or null for the whole logical
// display; src null for the whole image. An empty dst presents nothing. 1 on success.
int screen_show(Screen* screen, ScreenImage* image, const void* pixels, int pitch,
                const RECT* src, const RECT* dst);
