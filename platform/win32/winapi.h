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

// Key messages' lParam: Alt held in bit 29 (the context code), the key already down
// before this message (an auto-repeat) in bit 30. The system headers give no names.
constexpr LPARAM KEY_LPARAM_ALT = LPARAM{1} << 29;
constexpr LPARAM KEY_LPARAM_REPEAT = LPARAM{1} << 30;
