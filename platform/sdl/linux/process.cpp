// The process's own executable, from /proc. Standard streams are always there on Linux,
// connected to whatever the starting program gave.
#include "platform/process.h"

#include <unistd.h>

#include <climits>

std::string platform_program_path()
{
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return std::string();
    return std::string(buffer, static_cast<std::size_t>(n));
}

void platform_stdio_attach() {}
