// The processors this process may use, from the system's affinity of the process, which
// is what a pool of threads can really run on.
#include "tools/processor_count.h"

#include <thread>

#ifdef _WIN32
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>
#endif

namespace {

// The machine's count where the system says nothing better; at least 1.
unsigned machine_count()
{
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
}

}  // namespace

unsigned processor_count()
{
#if defined(__EMSCRIPTEN__)
    return 1;
#elif defined(_WIN32)
    DWORD_PTR process_mask = 0;
    DWORD_PTR system_mask = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask) &&
        process_mask != 0) {
        unsigned n = 0;
        for (; process_mask != 0; process_mask &= process_mask - 1) ++n;
        return n;
    }
    const DWORD active = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    return active == 0 ? machine_count() : static_cast<unsigned>(active);
#elif defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<unsigned>(n);
    }
    return machine_count();
#else
    return machine_count();
#endif
}
