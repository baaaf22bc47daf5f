// The images of the screens over SDL2: a picture of one layout in the layer's memory,
// with the streaming texture that a renderer needs to show it. A render reset loses the
// textures; an image made before the screen's latest reset reports itself lost until it
// is restored. SDL's pixel formats for our layouts, both ways, are here too.
#include <SDL.h>

#include <new>

#include "platform/sdl/screen_internal.h"

namespace {

Uint32 sdl_format(ScreenLayout layout)
{
    switch (layout) {
    case ScreenLayout::xrgb8888: return SDL_PIXELFORMAT_RGB888;  // 0x00RRGGBB in 4 bytes
    case ScreenLayout::bgr24: return SDL_PIXELFORMAT_BGR24;      // bytes B, G, R
    case ScreenLayout::rgb565: return SDL_PIXELFORMAT_RGB565;
    case ScreenLayout::rgb555: return SDL_PIXELFORMAT_RGB555;
    case ScreenLayout::none: break;
    }
    return SDL_PIXELFORMAT_UNKNOWN;
}

}  // namespace

ScreenLayout screen_layout_of(Uint32 format)
{
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format)) {
        return ScreenLayout::none;
    }
    switch (SDL_BYTESPERPIXEL(format)) {
    case 4: return ScreenLayout::xrgb8888;  // SDL calls XRGB8888 24 bits per pixel
    case 3: return ScreenLayout::bgr24;
    case 2: {
        int bpp = 0;
        Uint32 r = 0, g = 0, b = 0, a = 0;
        SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a);
        return g == 0x07E0u ? ScreenLayout::rgb565 : ScreenLayout::rgb555;
    }
    default: return ScreenLayout::none;
    }
}

ScreenImage* screen_image_create(Screen* screen, int width, int height, ScreenLayout layout)
{
    auto* image = new (std::nothrow) ScreenImage{screen, nullptr, width, height, layout, 0};
    if (image == nullptr || !screen_image_restore(image)) {
        delete image;
        return nullptr;
    }
    return image;
}

void screen_image_free(ScreenImage* image)
{
    if (image != nullptr && image->texture != nullptr) {
        SDL_DestroyTexture(image->texture);
    }
    delete image;
}

int screen_image_restore(ScreenImage* image)
{
    image->generation = image->screen->generation;
    if (image->screen->renderer == nullptr) {
        return 1;  // the window surface reads the layer's memory itself
    }
    if (image->texture != nullptr) {
        SDL_DestroyTexture(image->texture);
    }
    image->texture = SDL_CreateTexture(image->screen->renderer, sdl_format(image->layout),
                                       SDL_TEXTUREACCESS_STREAMING, image->width, image->height);
    return image->texture != nullptr ? 1 : 0;
}

int screen_image_lost(const ScreenImage* image)
{
    const bool needs_texture = image->screen->renderer != nullptr;
    return (needs_texture && image->texture == nullptr) ||
                   image->generation != image->screen->generation
               ? 1
               : 0;
}
