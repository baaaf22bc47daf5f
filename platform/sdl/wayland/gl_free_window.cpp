#include "platform/sdl/wayland/gl_free_window.h"

#include <SDL_vulkan.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/process.h"
#include "platform/sdl/video.h"

// The loader as seen from the program's folder, in the build tree as in an install.
#ifndef DEMO_VULKAN_LOADER_FROM_BIN
#define DEMO_VULKAN_LOADER_FROM_BIN ""
#endif

namespace {

enum class Loader { untried, taken, unavailable };
Loader loader = Loader::untried;

// The loader's path beside the running program, or empty when the program's path is
// not known.
std::string loader_path()
{
    const std::string program = platform_program_path();
    const std::size_t slash = program.find_last_of('/');
    if (slash == std::string::npos || DEMO_VULKAN_LOADER_FROM_BIN[0] == '\0') return "";
    const std::filesystem::path path(program.substr(0, slash + 1) + DEMO_VULKAN_LOADER_FROM_BIN);
    return path.lexically_normal().string();
}

bool take_loader()
{
    const std::string path = loader_path();
    if (path.empty()) return false;
    if (SDL_Vulkan_LoadLibrary(path.c_str()) == 0) return true;
    SDL_ClearError();  // not a failure of the window, which is made the usual way
    return false;
}

}  // namespace

bool wayland_driver_current()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "wayland") == 0;
}

Uint32 wayland_gl_free_window_flag()
{
    if (loader == Loader::untried && wayland_driver_current() && !video_gpu_device_present()) {
        // Kept loaded until the process ends: SDL's own load and unload for each Vulkan
        // window then only count, and a window made later finds it loaded.
        loader = take_loader() ? Loader::taken : Loader::unavailable;
    }
    return loader == Loader::taken ? SDL_WINDOW_VULKAN : 0;
}
