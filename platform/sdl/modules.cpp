// The table of modules built into the program, behind LoadLibraryA and GetProcAddress,
// and the program's own module that GetModuleHandleA(null) names.
#include <strings.h>
#include <cstring>

#include "platform/modules.h"
#include "platform/sdl/ddraw_sdl.h"

constexpr std::size_t MODULE_NAME_MAX = 64;  // bytes, terminator included

struct PlatformModule {
    char name[MODULE_NAME_MAX];  // empty: a free slot (slot 0 is the program itself)
    ModuleLookup lookup;         // null: the name is not loadable
};

namespace {

constexpr int MODULE_SLOTS = 16;

PlatformModule modules[MODULE_SLOTS] = {
    {"", nullptr},
    {"ddraw.dll", ddraw_sdl_lookup},
};

PlatformModule* module_find(LPCSTR name)
{
    for (int i = 1; i < MODULE_SLOTS; ++i) {
        if (modules[i].name[0] != '\0' && strcasecmp(modules[i].name, name) == 0) {
            return &modules[i];
        }
    }
    return nullptr;
}

PlatformModule* module_free_slot()
{
    for (int i = 1; i < MODULE_SLOTS; ++i) {
        if (modules[i].name[0] == '\0') {
            return &modules[i];
        }
    }
    return nullptr;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR name)
{
    if (name == nullptr) {
        return nullptr;
    }
    PlatformModule* module = module_find(name);
    return module != nullptr && module->lookup != nullptr ? module : nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR symbol)
{
    if (module == nullptr || symbol == nullptr || module->lookup == nullptr) {
        return nullptr;
    }
    return module->lookup(symbol);
}

HMODULE GetModuleHandleA(LPCSTR name)
{
    if (name == nullptr) {
        return &modules[0];
    }
    return LoadLibraryA(name);
}

int platform_register_module(LPCSTR name, ModuleLookup lookup)
{
    if (name == nullptr || name[0] == '\0' || std::strlen(name) >= MODULE_NAME_MAX) {
        return 0;
    }
    PlatformModule* module = module_find(name);
    if (module == nullptr) {
        module = module_free_slot();
        if (module == nullptr) {
            return 0;
        }
        std::memcpy(module->name, name, std::strlen(name) + 1);
    }
    // The slot keeps its name even when lookup is null, so a handle given out earlier
    // still names the same entry and follows a later registration.
    module->lookup = lookup;
    return 1;
}
