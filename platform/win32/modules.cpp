// "DirectDrawCreate" of the system's "ddraw.dll" answered by our DirectDraw over it. The
// module handle given out is the system library's own, so that a library that cannot be
// loaded, or has no entry point, fails as it would without us.
#include <cstring>

#include "platform/win32/ddraw_object.h"
#include "platform/win32/winapi.h"

HMODULE platform_load_module(LPCSTR name) { return LoadLibraryA(name); }

FARPROC platform_module_entry(HMODULE module, LPCSTR symbol)
{
    const FARPROC entry = GetProcAddress(module, symbol);
    if (entry == nullptr || std::strcmp(symbol, "DirectDrawCreate") != 0) return entry;
    if (module != GetModuleHandleA("ddraw.dll")) return entry;
    ddraw_system_create = reinterpret_cast<DirectDrawCreateFn>(entry);
    return reinterpret_cast<FARPROC>(&ddraw_create);
}
