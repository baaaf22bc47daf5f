// grid_ripple: one square root and one cosine for each distinct squared distance from
// the centre, shared by every point that has it.
//
// With the centre at (cols / 2, rows / 2), point (i, j) has the doubled offsets
// A = 2j - cols and B = 2i - rows, whole numbers, and dx * dx + dy * dy = (A^2 + B^2) / 4.
// While both sides are at most RIPPLE_SIDE every square and the sum are exact in double,
// so points with the same integer a^2 + b^2 (a = |A|, b = |B|) have the same sum, the
// same distance and the same factor: the four mirror images of a point, its image across
// the diagonal and unrelated pairs such as 1^2 + 7^2 = 5^2 + 5^2. For 41 x 31 points that
// is 167 cosines instead of 1,271. Since a and b have the parities of cols and rows, the
// key (a^2 + b^2) >> 2 (>> 3 when both are odd) is unique for each sum.
//
// The factors are kept in a window of RIPPLE_WINDOW keys. Each pass takes, for every b,
// the next a whose key lies in the window (keys grow with a), so a pass covers a ring of
// points, and the next window starts at the smallest key not yet done: every key lies in
// exactly one window and is computed once. Larger grids share only the mirror images
// (the same a and b, the same arithmetic); sides past 2^24 take every point on its own,
// as cols * 0.5 may then be rounded in the float centre.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "render/deform.h"
#include "render/deform_versions.h"

namespace {

constexpr std::int32_t RIPPLE_SIDE = 1024;                // largest side that shares sums
constexpr std::int32_t RIPPLE_RUN = RIPPLE_SIDE / 2 + 1;  // values of a (or b) at that side
constexpr std::uint32_t RIPPLE_WINDOW = 2048;             // keys per pass: 16 KiB of factors
constexpr std::int32_t MIRROR_SIDE = 1 << 24;             // cols * 0.5 exact as a float

// (cos(dist * freq - phase) + 1) * amp, from the offsets' squares alone.
inline double ripple_scale(double dx, double dy, float freq, float phase, float amp)
{
    const double dist = std::sqrt(dx * dx + dy * dy);
    return (std::cos(dist * static_cast<double>(freq) - static_cast<double>(phase)) + 1.0) *
           static_cast<double>(amp);
}

struct Ripple {
    GridPoint* points;
    std::int32_t cols, rows;
    float freq, phase, amp;
    RippleRunFn run;
};

// Adds the factors scales[k], for a = a0 + 2k (k < count), to every point with doubled
// offsets (+-a, +-b): rows (rows -+ b) / 2 and columns (cols -+ a) / 2. The centre's row
// and column (offset 0) lie on the + side; -cols and -rows have no + image.
void ripple_points(const Ripple& r, std::int32_t b, std::int32_t a0, std::int32_t count,
                   const double* scales)
{
    const double half_b = b * 0.5;
    const std::int32_t right = a0 + 2 * (count - 1) == r.cols ? count - 1 : count;
    const std::int32_t skip = a0 == 0 ? 1 : 0;
    const std::ptrdiff_t cols = r.cols;
    for (int side = 0; side < 2; ++side) {
        const std::int32_t i = side == 0 ? (r.rows - b) / 2 : (r.rows + b) / 2;
        if (side == 0 ? b == 0 : b == r.rows) continue;
        const double dy = side == 0 ? -half_b : half_b;
        GridPoint* row = r.points + i * cols;
        if (right > 0) r.run(row + (r.cols + a0) / 2, 1, right, a0 * 0.5, 1.0, dy, scales);
        const std::int32_t a = a0 + 2 * skip;
        if (count > skip) {
            r.run(row + (r.cols - a) / 2, -1, count - skip, -(a * 0.5), -1.0, dy, scales + skip);
        }
    }
}

inline std::uint32_t ripple_key(std::int32_t a, std::int32_t b, int shift)
{
    const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
    return (ua * ua + ub * ub) >> shift;
}

// The shared pass over a grid whose sides are both at most RIPPLE_SIDE: a^2 + b^2 <= 2^21
// and there are at most RIPPLE_RUN values of a and of b. Values of a and b are kept as
// indices: a = pa + 2 * ai, b = pb + 2 * bi.
struct SharedRipple {
    const Ripple* r;
    std::int32_t pa, pb, na, nb;
    int shift;
    std::uint32_t base, span;            // the window: keys base .. base + span - 1
    std::int32_t next_a[RIPPLE_RUN];     // per b: the first a not yet done
    std::int32_t stop_a[RIPPLE_RUN];     // per b: the first a past the window
    double square_a[RIPPLE_RUN];         // (a / 2)^2, the dx * dx of every point with that a
    double factors[RIPPLE_WINDOW];       // per key in the window: sum, then root, then factor
    std::uint16_t fresh[RIPPLE_WINDOW];  // the window's keys, each listed once
    unsigned char known[RIPPLE_WINDOW];
    double run[RIPPLE_RUN];
};

// Every pair (a, b) of the window: its squared distance under its key, and each key once
// in fresh. Returns how many keys are fresh. There is no branch on known: a key met again
// rewrites the same sum.
std::int32_t window_sums(SharedRipple& s)
{
    std::memset(s.known, 0, s.span);
    std::int32_t fresh = 0;
    for (std::int32_t bi = 0; bi < s.nb; ++bi) {
        const std::int32_t b = s.pb + 2 * bi;
        const double half_b = b * 0.5, square_b = half_b * half_b;
        std::int32_t ai = s.next_a[bi];
        for (; ai < s.na; ++ai) {
            const std::uint32_t slot = ripple_key(s.pa + 2 * ai, b, s.shift) - s.base;
            if (slot >= s.span) break;
            s.factors[slot] = s.square_a[ai] + square_b;
            s.fresh[fresh] = static_cast<std::uint16_t>(slot);
            fresh += 1 - s.known[slot];
            s.known[slot] = 1;
        }
        s.stop_a[bi] = ai;
    }
    return fresh;
}

// The fresh keys' factors: all square roots first, then all cosines, so that neither
// loop waits on the other's latency.
void window_factors(SharedRipple& s, std::int32_t fresh)
{
    const double freq = s.r->freq, phase = s.r->phase, amp = s.r->amp;
    for (std::int32_t k = 0; k < fresh; ++k) {
        s.factors[s.fresh[k]] = std::sqrt(s.factors[s.fresh[k]]);
    }
    for (std::int32_t k = 0; k < fresh; ++k) {
        const double dist = s.factors[s.fresh[k]];
        s.factors[s.fresh[k]] = (std::cos(dist * freq - phase) + 1.0) * amp;
    }
}

// Moves the window's points, a run of a per b, and returns the smallest key left (the
// next window's base), or UINT32_MAX when every point is done.
std::uint32_t window_points(SharedRipple& s)
{
    std::uint32_t next = UINT32_MAX;
    for (std::int32_t bi = 0; bi < s.nb; ++bi) {
        const std::int32_t b = s.pb + 2 * bi;
        const std::int32_t first = s.next_a[bi], stop = s.stop_a[bi];
        for (std::int32_t ai = first; ai < stop; ++ai) {
            s.run[ai - first] = s.factors[ripple_key(s.pa + 2 * ai, b, s.shift) - s.base];
        }
        if (stop > first) ripple_points(*s.r, b, s.pa + 2 * first, stop - first, s.run);
        s.next_a[bi] = stop;
        if (stop < s.na) next = std::min(next, ripple_key(s.pa + 2 * stop, b, s.shift));
    }
    return next;
}

void ripple_shared(const Ripple& r)
{
    SharedRipple s;
    s.r = &r;
    s.pa = r.cols & 1;
    s.pb = r.rows & 1;
    s.na = r.cols / 2 + 1;
    s.nb = r.rows / 2 + 1;
    s.shift = s.pa & s.pb ? 3 : 2;
    std::fill_n(s.next_a, s.nb, 0);
    for (std::int32_t ai = 0; ai < s.na; ++ai) {
        const double half_a = (s.pa + 2 * ai) * 0.5;
        s.square_a[ai] = half_a * half_a;
    }
    const std::uint32_t last = ripple_key(r.cols, r.rows, s.shift);
    s.base = ripple_key(s.pa, s.pb, s.shift);
    while (s.base != UINT32_MAX) {
        s.span = std::min(RIPPLE_WINDOW, last - s.base + 1);
        window_factors(s, window_sums(s));
        s.base = window_points(s);
    }
}

// Sides up to MIRROR_SIDE: one factor for the up to four points with the same a and b.
void ripple_mirrored(const Ripple& r)
{
    const std::int32_t pa = r.cols & 1, pb = r.rows & 1;
    const std::int32_t na = r.cols / 2 + 1, nb = r.rows / 2 + 1;
    double run[RIPPLE_RUN];
    for (std::int32_t bi = 0; bi < nb; ++bi) {
        const std::int32_t b = pb + 2 * bi;
        for (std::int32_t first = 0; first < na; first += RIPPLE_RUN) {
            const std::int32_t count = std::min(RIPPLE_RUN, na - first);
            const std::int32_t a0 = pa + 2 * first;
            for (std::int32_t k = 0; k < count; ++k) {
                run[k] = ripple_scale((a0 + 2 * k) * 0.5, b * 0.5, r.freq, r.phase, r.amp);
            }
            ripple_points(r, b, a0, count, run);
        }
    }
}

// Any size: the formulas at every point.
void ripple_each(const Ripple& r)
{
    const double centre_x = static_cast<double>(static_cast<float>(r.cols * 0.5));
    const double centre_y = static_cast<double>(static_cast<float>(r.rows * 0.5));
    GridPoint* row = r.points;
    for (std::int32_t i = 0; i < r.rows; ++i, row += r.cols) {
        const double dy = static_cast<double>(i) - centre_y;
        for (std::int32_t j = 0; j < r.cols; ++j) {
            const double dx = static_cast<double>(j) - centre_x;
            const double scale = ripple_scale(dx, dy, r.freq, r.phase, r.amp);
            row[j].u = static_cast<float>(static_cast<double>(row[j].u) + scale * dx);
            row[j].v = static_cast<float>(static_cast<double>(row[j].v) + scale * dy);
        }
    }
}

}  // namespace

void grid_ripple_with(const DeformKernels& kernels, Grid* grid, float freq, float phase, float amp)
{
    const Ripple r{grid->points, grid->cols, grid->rows, freq, phase, amp, kernels.ripple_run};
    if (r.cols < 1 || r.rows < 1) return;
    if (r.cols <= RIPPLE_SIDE && r.rows <= RIPPLE_SIDE) {
        ripple_shared(r);
    } else if (r.cols <= MIRROR_SIDE && r.rows <= MIRROR_SIDE) {
        ripple_mirrored(r);
    } else {
        ripple_each(r);
    }
}
