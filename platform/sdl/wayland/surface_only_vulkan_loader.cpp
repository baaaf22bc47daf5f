// A surface-only Vulkan loader, for SDL's Wayland window: a shared library that SDL loads
// in place of the system's Vulkan loader, and that can do nothing but say it has the two
// surface extensions. SDL 2.26's Wayland driver makes every window that is not a Vulkan
// window an OpenGL window, which loads EGL and Mesa with it (on a machine without a GPU,
// llvmpipe and libLLVM: some 50 MB resident) though the demo never draws with OpenGL:
// its presenter attaches shared-memory buffers to the window's surface. A Vulkan window
// needs only a loader whose vkEnumerateInstanceExtensionProperties names both
// extensions; the system's loader would bring a driver, on such a machine llvmpipe again.
// No instance can be made with this one, so SDL_Vulkan_CreateSurface fails, as it should
// for a window that no one draws into with Vulkan.
//
// The few types of the Vulkan interface that these two calls need are declared here, laid
// out as the interface lays them out on Linux (default calling convention, 32-bit
// enumerations, dispatchable handles as pointers).
#include <cstdint>
#include <cstring>

namespace {

using VkResult = std::int32_t;
constexpr VkResult VK_SUCCESS = 0;
constexpr VkResult VK_INCOMPLETE = 5;
constexpr VkResult VK_ERROR_LAYER_NOT_PRESENT = -6;

constexpr std::size_t VK_MAX_EXTENSION_NAME_SIZE = 256;

struct VkExtensionProperties {
    char extensionName[VK_MAX_EXTENSION_NAME_SIZE];
    std::uint32_t specVersion;
};

struct VkInstance_T;
using VkInstance = VkInstance_T*;
using PFN_vkVoidFunction = void (*)();

struct Extension {
    const char* name;
    std::uint32_t spec_version;  // the version of the extension's interface named
};

constexpr Extension EXTENSIONS[] = {
    {"VK_KHR_surface", 25},
    {"VK_KHR_wayland_surface", 6},
};
constexpr std::uint32_t EXTENSION_COUNT = sizeof EXTENSIONS / sizeof EXTENSIONS[0];

// The interface's two calls: with no array, the count; with one, as many as it holds,
// VK_INCOMPLETE when that is fewer than there are. No layer is offered.
VkResult enumerate_instance_extensions(const char* layer_name, std::uint32_t* count,
                                       VkExtensionProperties* properties)
{
    if (layer_name != nullptr) return VK_ERROR_LAYER_NOT_PRESENT;
    if (properties == nullptr) {
        *count = EXTENSION_COUNT;
        return VK_SUCCESS;
    }
    const std::uint32_t written = *count < EXTENSION_COUNT ? *count : EXTENSION_COUNT;
    for (std::uint32_t i = 0; i < written; ++i) {
        VkExtensionProperties& entry = properties[i];
        std::memset(entry.extensionName, 0, sizeof entry.extensionName);
        std::memcpy(entry.extensionName, EXTENSIONS[i].name, std::strlen(EXTENSIONS[i].name));
        entry.specVersion = EXTENSIONS[i].spec_version;
    }
    *count = written;
    return written < EXTENSION_COUNT ? VK_INCOMPLETE : VK_SUCCESS;
}

}  // namespace

// The one entry point a loader must export; everything else is reached through it. Only
// the extension list is answered, and only as a global command (no instance).
extern "C" __attribute__((visibility("default"))) PFN_vkVoidFunction vkGetInstanceProcAddr(
    VkInstance instance, const char* name)
{
    if (instance != nullptr || name == nullptr ||
        std::strcmp(name, "vkEnumerateInstanceExtensionProperties") != 0) {
        return nullptr;
    }
    return reinterpret_cast<PFN_vkVoidFunction>(&enumerate_instance_extensions);
}
