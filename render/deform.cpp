// The two deformers, grid_wave and grid_ripple. Each adds a displacement that depends on
// the point's indices alone; sums are formed in double from the stored floats and rounded
// to float when stored. Both reuse results that are bit-identical for several points
// (a column's sine, a ripple factor shared by symmetric points) to keep the frame cheap;
// grids past the cache bounds take the same formulas point by point.
#include "render/deform.h"

#include <cmath>
#include <cstdint>

namespace {

// Largest grid sides whose shared results are kept on the stack (the frame's grid is
// 41 x 31): a sine per column for grid_wave, a factor per pair of doubled centre offsets
// for grid_ripple (49 x 49 doubles, about 19 KiB).
constexpr std::int32_t WAVE_CACHE = 256;
constexpr std::int32_t RIPPLE_CACHE = 48;

inline double wave_term(std::int32_t index, float freq, float phase, float amp)
{
    return static_cast<double>(amp) *
           std::sin(static_cast<double>(index) * static_cast<double>(freq) +
                    static_cast<double>(phase));
}

inline float add_to(float value, double delta)
{
    return static_cast<float>(static_cast<double>(value) + delta);
}

// (cos(dist * freq - phase) + 1) * amp, from the offsets' squares alone.
inline double ripple_scale(double dx, double dy, float freq, float phase, float amp)
{
    const double dist = std::sqrt(dx * dx + dy * dy);
    return (std::cos(dist * static_cast<double>(freq) - static_cast<double>(phase)) + 1.0) *
           static_cast<double>(amp);
}

}  // namespace

void grid_wave(Grid* grid, float freq_x, float freq_y, float phase_x, float phase_y, float amp)
{
    const std::int32_t cols = grid->cols;
    const std::int32_t rows = grid->rows;
    if (cols < 1 || rows < 1) return;
    double col_terms[WAVE_CACHE];
    const bool cached = cols <= WAVE_CACHE;
    if (cached) {
        for (std::int32_t j = 0; j < cols; ++j) col_terms[j] = wave_term(j, freq_x, phase_x, amp);
    }
    GridPoint* point = grid->points;
    for (std::int32_t i = 0; i < rows; ++i) {
        const double row_term = wave_term(i, freq_y, phase_y, amp);
        for (std::int32_t j = 0; j < cols; ++j, ++point) {
            const double col_term = cached ? col_terms[j] : wave_term(j, freq_x, phase_x, amp);
            point->u = add_to(point->u, row_term);
            point->v = add_to(point->v, col_term);
        }
    }
}

void grid_ripple(Grid* grid, float freq, float phase, float amp)
{
    const std::int32_t cols = grid->cols;
    const std::int32_t rows = grid->rows;
    if (cols < 1 || rows < 1) return;
    // The centre is cols * 0.5, not (cols - 1) * 0.5: (20.5, 15.5) for 41 x 31 points.
    const double centre_x = static_cast<double>(static_cast<float>(cols * 0.5));
    const double centre_y = static_cast<double>(static_cast<float>(rows * 0.5));
    // The factor depends on dx * dx + dy * dy alone, and that sum is the same double for
    // every point whose doubled offsets |2j - cols| and |2i - rows| are the same pair in
    // either order: mirrored about the centre or swapped across the diagonal. Each pair's
    // factor is computed once, at the first point that has it.
    const bool cached = cols <= RIPPLE_CACHE && rows <= RIPPLE_CACHE;
    double scales[RIPPLE_CACHE + 1][RIPPLE_CACHE + 1];
    bool known[RIPPLE_CACHE + 1][RIPPLE_CACHE + 1] = {};
    GridPoint* point = grid->points;
    for (std::int32_t i = 0; i < rows; ++i) {
        const double dy = static_cast<double>(i) - centre_y;
        const std::int32_t b = i * 2 - rows < 0 ? rows - i * 2 : i * 2 - rows;
        for (std::int32_t j = 0; j < cols; ++j, ++point) {
            const double dx = static_cast<double>(j) - centre_x;
            double scale;
            if (cached) {
                const std::int32_t a = j * 2 - cols < 0 ? cols - j * 2 : j * 2 - cols;
                const std::int32_t lo = a < b ? a : b, hi = a < b ? b : a;
                if (!known[lo][hi]) {
                    scales[lo][hi] = ripple_scale(dx, dy, freq, phase, amp);
                    known[lo][hi] = true;
                }
                scale = scales[lo][hi];
            } else {
                scale = ripple_scale(dx, dy, freq, phase, amp);
            }
            point->u = add_to(point->u, scale * dx);
            point->v = add_to(point->v, scale * dy);
        }
    }
}
