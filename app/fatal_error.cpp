// A start-up failure: written to stderr, for scripts and runs without a display, and
// shown in a message box with no owner and no caption; then the process ends with status
// 1. Nothing taken so far is given back first; the end of the process reclaims it.
// A start from the desktop's menu shows no stderr, so the box carries the reason too.
#include "app/fatal_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/winapi.h"

void fatal_error(const char* message, const char* reason)
{
    const bool has_reason = reason != nullptr && reason[0] != '\0';
    // Before the box, which waits for the user: whoever reads stderr sees the text at once.
    if (has_reason) std::fprintf(stderr, "demo: %s\n", reason);
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    const std::string text = has_reason ? std::string(message) + "\n" + reason : message;
    MessageBoxA(nullptr, text.c_str(), nullptr, MB_OK);
    std::exit(1);
}
