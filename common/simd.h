// The instruction sets that the fast paths are written for. The plain scalar code is the
// reference; SSE2 and AVX2 versions beside it give the same bytes.
#pragma once

#include <optional>

enum class SimdLevel : int { scalar = 0, sse2 = 1, avx2 = 2 };

// The best level that this build runs on this processor: scalar when the build has no
// SSE2 or AVX2 code (CMake option DEMO_SIMD off, or a processor other than x86-64).
SimdLevel simd_supported();

// "scalar", "sse2" or "avx2".
const char* simd_name(SimdLevel level);

// The level that simd_name gives name for; nothing for any other text.
std::optional<SimdLevel> simd_parse(const char* name);
