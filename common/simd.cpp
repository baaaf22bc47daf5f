// The processor's instruction sets, the names of the levels, and the one choice of this
// process's level.
#include "common/simd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

SimdLevel lower_of(SimdLevel a, SimdLevel b)
{
    return static_cast<int>(a) < static_cast<int>(b) ? a : b;
}

SimdLevel choose_active()
{
    const SimdLevel best = simd_supported();
    const char* value = std::getenv("DEMO_SIMD");
    const SimdRequest request = simd_request(value, best);
    if (!request.known) {
        std::fprintf(stderr, "DEMO_SIMD=%s is not one of scalar, sse2, avx2; using %s\n", value,
                     simd_name(best));
    }
    return request.level;
}

}  // namespace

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

SimdLevel simd_runs(SimdLevel wanted) { return lower_of(wanted, simd_supported()); }

SimdRequest simd_request(const char* value, SimdLevel best)
{
    if (value == nullptr || *value == '\0') return {best, true};
    const std::optional<SimdLevel> named = simd_parse(value);
    if (!named) return {best, false};
    return {lower_of(*named, best), true};
}

SimdLevel simd_active()
{
    static const SimdLevel chosen = choose_active();
    return chosen;
}
