// Run-time choice of the instruction set, made once.
#include "common/simd.h"

#include <cstring>

namespace {

struct SimdChoice {
    bool fixed = false;
    SimdLevel level = SimdLevel::scalar;
    bool forced = false;
    SimdLevel forced_level = SimdLevel::scalar;
};

SimdChoice& choice()
{
    static SimdChoice state;
    return state;
}

}  // namespace

SimdLevel simd_supported()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return SimdLevel::avx2;
    if (__builtin_cpu_supports("sse2")) return SimdLevel::sse2;
#endif
    return SimdLevel::scalar;
}

SimdLevel simd_active()
{
    SimdChoice& state = choice();
    if (!state.fixed) {
        state.level = state.forced ? state.forced_level : simd_supported();
        state.fixed = true;
    }
    return state.level;
}

int simd_force(SimdLevel level)
{
    SimdChoice& state = choice();
    if (state.fixed && state.level != level) return 0;
    if (static_cast<int>(level) > static_cast<int>(simd_supported())) return 0;
    state.forced = true;
    state.forced_level = level;
    return 1;
}

const char* simd_name(SimdLevel level)
{
    switch (level) {
    case SimdLevel::scalar: return "scalar";
    case SimdLevel::sse2: return "sse2";
    case SimdLevel::avx2: return "avx2";
    }
    return "scalar";
}

int simd_parse(const char* name, SimdLevel* level)
{
    const SimdLevel all[] = {SimdLevel::scalar, SimdLevel::sse2, SimdLevel::avx2};
    for (SimdLevel candidate : all) {
        if (std::strcmp(name, simd_name(candidate)) == 0) {
            *level = candidate;
            return 1;
        }
    }
    return 0;
}
