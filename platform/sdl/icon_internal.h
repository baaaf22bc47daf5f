// Inside the layer: the icon that LoadIconA gives, put on the windows of its class.
#pragma once

#include "platform/winapi.h"

struct SDL_Window;

// Shows the icon on the window (X11's _NET_WM_ICON); nothing for a null icon.
void icon_show_on(HICON icon, SDL_Window* window);
