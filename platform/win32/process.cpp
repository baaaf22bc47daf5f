// The process's own executable, and the console of a terminal that started a program of
// the desktop. Such a program gets no standard streams of its own unless they were
// redirected, so its error lines would reach nobody.
#include "platform/process.h"

#include <cstdio>

#include "platform/win32/winapi.h"

namespace {

bool leads_nowhere(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

}  // namespace

std::string platform_program_path()
{
    char buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::string();
    return std::string(buffer, n);
}

void platform_stdio_attach()
{
    const bool out = leads_nowhere(STD_OUTPUT_HANDLE);
    const bool err = leads_nowhere(STD_ERROR_HANDLE);
    if (!out && !err) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from the desktop
    if (out) std::freopen("CONOUT$", "w", stdout);
    if (err) std::freopen("CONOUT$", "w", stderr);
}
