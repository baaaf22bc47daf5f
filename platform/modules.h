// Run-time loading of modules by name from a table of modules built into the program.
// "ddraw.dll" names the SDL2 display; tests register a stand-in under that name.
#pragma once

// On Windows the loader is the system's own, with our DirectDraw in front of the system's.
#if defined(_WIN32)
#include "platform/win32/modules.h"
#else

#include "platform/winapi.h"

// Any entry point; void (*)() is the generic function pointer type that converts to and
// from every other without a warning.
using FARPROC = void (*)();

// Finds an entry point of a module by name; null when it has none.
using ModuleLookup = FARPROC (*)(LPCSTR symbol);

// The module registered under name (compared without regard to case), or null.
HMODULE LoadLibraryA(LPCSTR name);
// The entry point, or null. Cast it to the entry point's own type before calling it.
FARPROC GetProcAddress(HMODULE module, LPCSTR symbol);

// Puts lookup under name, in place of what was there; a null lookup removes the name,
// so that LoadLibraryA fails for it. Returns 1, or 0 when the table is full (16 names).
// A module handle already given out for the name stays valid and follows the change.
int platform_register_module(LPCSTR name, ModuleLookup lookup);

#endif  // _WIN32
