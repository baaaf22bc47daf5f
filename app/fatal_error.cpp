// A start-up failure: written to stderr, for scripts and runs without a display, and
// shown in a message box with no owner and no caption; then the process ends with status
// 1. Nothing taken so far is given back first; the end of the process reclaims it.
#include "app/fatal_error.h"

#include <cstdio>
#include <cstdlib>

#include "platform/winapi.h"

void fatal_error(const char* message)
{
    // Before the box, which waits for the user: whoever reads stderr sees the text at once.
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    MessageBoxA(nullptr, message, nullptr, MB_OK);
    std::exit(1);
}
