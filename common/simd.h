// The instruction sets that the fast paths are written for, and the one level this process
// runs. The plain scalar code is the reference; SSE2 and AVX2 versions beside it give the
// same bytes. Each stage (render/, blend/, display/convert/, platform/present/) keeps its
// own table of kernels per level and takes its entries for simd_active() once.
#pragma once

#include <optional>
#include <type_traits>

enum class SimdLevel : int { scalar = 0, sse2 = 1, avx2 = 2 };

// The best level that this build runs on this processor: scalar when the build has no
// SSE2 or AVX2 code (CMake option DEMO_SIMD_KERNELS off, or a processor other than x86-64).
SimdLevel simd_supported();

// "scalar", "sse2" or "avx2".
const char* simd_name(SimdLevel level);

// The level that simd_name gives name for; nothing for any other text.
std::optional<SimdLevel> simd_parse(const char* name);

// The level that this build runs here for a wanted one: the lower of it and
// simd_supported().
SimdLevel simd_runs(SimdLevel wanted);

// What a value of the environment variable DEMO_SIMD selects when best is the best level
// that runs: unset or empty gives best, a known name the lower of it and best, anything
// else best with known false (the caller says so on stderr).
struct SimdRequest {
    SimdLevel level;
    bool known;
};
SimdRequest simd_request(const char* value, SimdLevel best);

// The level of this process, chosen on first use from the processor and from DEMO_SIMD
// (scalar, sse2 or avx2), which can only lower it; an unknown value is named on stderr.
SimdLevel simd_active();

// A stage's table for level among its tables per instruction set, or the one for the best
// level below it that this build runs here. sse2 and avx2 are null where the build has no
// such code (DEMO_SSE2_TABLE and DEMO_AVX2_TABLE give them).
template <typename Table>
const Table& simd_pick(SimdLevel level, const Table& scalar,
                       const std::type_identity_t<Table>* sse2,
                       const std::type_identity_t<Table>* avx2)
{
    const SimdLevel runs = simd_runs(level);
    if (runs == SimdLevel::avx2 && avx2 != nullptr) return *avx2;
    if (runs != SimdLevel::scalar && sse2 != nullptr) return *sse2;
    return scalar;
}

#if defined(DEMO_HAVE_SIMD)
#define DEMO_SSE2_TABLE(table) (&(table))
#else
#define DEMO_SSE2_TABLE(table) nullptr
#endif
#if defined(DEMO_HAVE_SIMD) && defined(DEMO_HAVE_AVX2)
#define DEMO_AVX2_TABLE(table) (&(table))
#else
#define DEMO_AVX2_TABLE(table) nullptr
#endif
