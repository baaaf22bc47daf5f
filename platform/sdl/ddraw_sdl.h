// Inside the layer: the entry points of the built-in "ddraw.dll", the SDL2 display.
#pragma once

#include "platform/modules.h"

// "DirectDrawCreate" gives the SDL2 display's DirectDrawCreateFn; other names give null.
FARPROC ddraw_sdl_lookup(LPCSTR symbol);
