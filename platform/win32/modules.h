// Run-time loading on Windows. "ddraw.dll" is the system's own, but the DirectDraw object
// that its "DirectDrawCreate" gives display/ is ours, standing in front of the system's:
// it paces the presents, scales windows sharply and shows the fullscreen frame scaled
// where the screen has no mode of the frame's size. Every other module and entry point
// is the system's, untouched.
#pragma once

#include "platform/win32/winapi.h"

// LoadLibraryA, and GetProcAddress with "DirectDrawCreate" of "ddraw.dll" answered by ours.
HMODULE platform_load_module(LPCSTR name);
FARPROC platform_module_entry(HMODULE module, LPCSTR symbol);

// The files that load their modules through this header take the two above in the place of
// the system's; display/ keeps the calls it makes on both platforms.
#define LoadLibraryA platform_load_module
#define GetProcAddress platform_module_entry
