// The window, message, timer, cursor, message-box and module services on Windows: the
// system's own, as mingw-w64 declares them. Only the ANSI entry points are used.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max stay usable beside the system headers
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
