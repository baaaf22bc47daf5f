// The processor's instruction sets, and the names of the levels.
#include "common/simd.h"

#include <cstring>

SimdLevel simd_supported()
{
#if defined(DEMO_HAVE_SIMD) && defined(__wasm__)
    // The web build's SIMD128 module: a browser that runs it at all runs its SSE2 code,
    // and one without SIMD128 is given the scalar module instead.
    return SimdLevel::sse2;
#elif defined(DEMO_HAVE_SIMD)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return SimdLevel::avx2;
    if (__builtin_cpu_supports("sse2")) return SimdLevel::sse2;
#endif
    return SimdLevel::scalar;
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

std::optional<SimdLevel> simd_parse(const char* name)
{
    if (name == nullptr) return std::nullopt;
    for (SimdLevel candidate : {SimdLevel::scalar, SimdLevel::sse2, SimdLevel::avx2}) {
        if (std::strcmp(name, simd_name(candidate)) == 0) return candidate;
    }
    return std::nullopt;
}
