// The program's icon over SDL2: the PNG that the build puts into the program
// (program_icon_png.h), decoded once when LoadIconA first asks for it.
#include <SDL.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "platform/icon_resource.h"
#include "platform/sdl/icon_internal.h"
#include "platform/sdl/program_icon_png.h"

struct PlatformIcon {
    int width;
    int height;
    std::vector<std::uint8_t> rgba;  // R, G, B, A bytes, straight alpha
};

namespace {

PlatformIcon program_icon{0, 0, {}};

bool decode_program_icon()
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, program_icon_png, program_icon_png_size)) {
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    program_icon = PlatformIcon{static_cast<int>(image.width), static_cast<int>(image.height),
                                std::move(rgba)};
    return true;
}

}  // namespace

HICON LoadIconA(HINSTANCE, LPCSTR name)
{
    if (name != MAKEINTRESOURCEA(DEMO_ICON_RESOURCE)) {
        return nullptr;
    }
    if (program_icon.rgba.empty() && !decode_program_icon()) {
        return nullptr;
    }
    return &program_icon;
}

void icon_show_on(HICON icon, SDL_Window* window)
{
    if (icon == nullptr || window == nullptr) {
        return;
    }
    // The surface only borrows the pixels: SDL copies them into the window's property.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon->rgba.data(), icon->width, icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
