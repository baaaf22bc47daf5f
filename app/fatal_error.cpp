// A start-up failure: shown in a message box with no owner and no caption, then the
// process ends with status 1. Nothing taken so far is given back first; the end of the
// process reclaims it.
#include "app/fatal_error.h"

#include <cstdlib>

#include "platform/winapi.h"

void fatal_error(const char* message)
{
    MessageBoxA(nullptr, message, nullptr, MB_OK);
    std::exit(1);
}
