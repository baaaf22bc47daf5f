// Windows on Wayland without OpenGL. SDL 2.26's Wayland driver makes every window that is
// not a Vulkan window an OpenGL window, and so loads EGL and Mesa (on a machine without a
// GPU, llvmpipe and libLLVM) for a window that our presenter fills from shared memory. So
// SDL is given our surface-only Vulkan loader, found where the build tree and the install
// keep it beside the program, and the window is made as a Vulkan window that nothing
// draws into with Vulkan. Where that loader is missing or SDL refuses it, the window is
// made as before, with EGL. So it is too on a machine with a GPU, where the fullscreen
// screen asks for an OpenGL renderer: SDL would make a Vulkan window over again as an
// OpenGL one, and a window taken over across a switch of modes does not survive that.
#pragma once

#include <SDL.h>

// Whether SDL's current video driver is its Wayland driver.
bool wayland_driver_current();

// SDL_WINDOW_VULKAN when SDL runs its Wayland driver on a machine without a GPU and has
// taken the surface-only loader (tried once, at the first call), else 0.
Uint32 wayland_gl_free_window_flag();
