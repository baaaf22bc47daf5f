// Pieces shared by the block mapper's versions: the float-to-16.16 conversion and the
// fixed-point edge of a block column. Everything here has internal linkage, so that the
// copy compiled with -mavx2 is never picked for code that runs without AVX2.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/pixel.h"
#include "render/grid.h"

// The mapper's block kernels and the helpers of their inner loops: GCC's own weighing
// stopped inlining them once one more caller appeared, and the mapper lost 35 %.
#if defined(__GNUC__)
#define MAP_INLINE inline __attribute__((always_inline))
#else
#define MAP_INLINE inline
#endif

namespace {

// x * 65536 truncated toward zero, then its low 32 bits. The product is exact in double.
// |x * 65536| >= 2^63 and NaN (which fails every comparison) give 0 before the cast.
inline std::int32_t fixed_from_double(double x)
{
    const double scaled = x * 65536.0;
    if (!(std::fabs(scaled) < 9223372036854775808.0)) return 0;
    const auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
}

// One eighth of a 16.16 value, rounded toward minus infinity: -19660 gives -2458.
inline std::uint32_t fixed_eighth(std::uint32_t value)
{
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value) >> 3);
}

// The texel for 16.16 coordinates: bits 16-23 of v pick the row, bits 16-23 of u the
// column, so the index is always 0..65535 and the texture repeats every 256 texels.
inline std::uint32_t texel_index(std::uint32_t u, std::uint32_t v)
{
    return ((v >> 8) & 0xFF00u) | ((u >> 16) & 0xFFu);
}

// The fixed-point start and per-line step of one vertical block edge. All later sums wrap
// modulo 2^32, which never changes bits 16-23.
struct MapEdge {
    std::uint32_t u, v;    // to_fixed of the top corner
    std::uint32_t du, dv;  // to_fixed(bottom - top) >> 3: the difference is converted
};

inline MapEdge map_edge(const GridPoint& top, const GridPoint& bottom)
{
    MapEdge edge;
    edge.u = static_cast<std::uint32_t>(fixed_from_double(static_cast<double>(top.u)));
    edge.v = static_cast<std::uint32_t>(fixed_from_double(static_cast<double>(top.v)));
    edge.du = fixed_eighth(static_cast<std::uint32_t>(
        fixed_from_double(static_cast<double>(bottom.u) - static_cast<double>(top.u))));
    edge.dv = fixed_eighth(static_cast<std::uint32_t>(
        fixed_from_double(static_cast<double>(bottom.v) - static_cast<double>(top.v))));
    return edge;
}

}  // namespace
