// GetTickCount: the milliseconds since the system started, from the boot-time clock.
#include <ctime>

#include "platform/winapi.h"

DWORD GetTickCount()
{
    timespec now{};
    // CLOCK_BOOTTIME keeps counting through suspend, as an uptime counter does.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        clock_gettime(CLOCK_MONOTONIC, &now);
    }
    const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                             static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<DWORD>(ms);  // low 32 bits: wraps after about 49.7 days
}
