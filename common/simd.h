// Which instruction set the fast paths use. The plain scalar code is the reference;
// SSE2 and AVX2 versions beside it give the same bytes. The level is chosen once, on
// first use, from the processor's features; simd_force lowers it (tests, benchmarks,
// demo-render --simd) and must be called before any dispatched routine runs.
#pragma once

enum class SimdLevel : int { scalar = 0, sse2 = 1, avx2 = 2 };

// The best level this processor can run.
SimdLevel simd_supported();

// The level every dispatched routine uses; fixed at its first call.
SimdLevel simd_active();

// Asks for a lower level than the processor offers. Returns 1 when accepted, 0 when the
// processor cannot run it or the level is already fixed by an earlier simd_active().
int simd_force(SimdLevel level);

// "scalar", "sse2" or "avx2".
const char* simd_name(SimdLevel level);

// Parses a name given by simd_name. Returns 1 and sets *level, or 0 for an unknown name.
int simd_parse(const char* name, SimdLevel* level);
