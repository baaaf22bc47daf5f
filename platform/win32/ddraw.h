// The first DirectDraw interfaces on Windows: the system's own <ddraw.h>. "ddraw.dll" is
// loaded at run time by name, so the program does not link its import library.
#pragma once

#include <ddraw.h>

#include "platform/win32/winapi.h"

// dwSize of a DDSURFACEDESC is the record's size on the target: 108 bytes where pointers
// are 32 bits, 120 on 64-bit Windows. DirectDraw refuses any other value.
constexpr DWORD DDSURFACEDESC_SIZE = sizeof(DDSURFACEDESC);

// The entry point "DirectDrawCreate" of "ddraw.dll", as GetProcAddress finds it.
using DirectDrawCreateFn = HRESULT(WINAPI*)(GUID* driver, LPDIRECTDRAW* ddraw, IUnknown* outer);
