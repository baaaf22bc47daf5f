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

#ifndef __EMSCRIPTEN__
// The count of the process's affinity, or 0 when the system does not say.
unsigned affinity_count()
{
#if defined(_WIN32)
    DWORD_PTR process_mask = 0;
    DWORD_PTR system_mask = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask) &&
        process_mask != 0) {
        unsigned n = 0;
        for (; process_mask != 0; process_mask &= process_mask - 1) ++n;
        return n;
    }
    return static_cast<unsigned>(GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));
#elif defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    return static_cast<unsigned>(CPU_COUNT(&set));
#else
    return 0;
#endif
}
#endif

}  // namespace

unsigned processor_count()
{
#ifdef __EMSCRIPTEN__
    return 1;
#else
    const unsigned affinity = affinity_count();
    if (affinity != 0) return affinity;
    const unsigned machine = std::thread::hardware_concurrency();
    return machine == 0 ? 1 : machine;
#endif
}
