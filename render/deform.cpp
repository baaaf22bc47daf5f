// grid_wave_with and the deformers' reference kernels.
// The wave takes each column's sine once; when the row term has the same float
// frequency and phase as the column term (bit for bit, so that signed zeros and NaNs
// are kept apart), row i reuses column i's value, which is the same double.
#include "render/deform.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "render/deform_versions.h"

namespace {

// Column terms per pass over the rows (8 KiB on the stack). Wider grids take their
// columns in slices of this many, with each row's term taken again for every slice:
// one extra sine per WAVE_SLICE points.
constexpr std::int32_t WAVE_SLICE = 1024;

inline double wave_term(std::int32_t index, float freq, float phase, float amp)
{
    return static_cast<double>(amp) *
           std::sin(static_cast<double>(index) * static_cast<double>(freq) +
                    static_cast<double>(phase));
}

inline bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline float add_to(float value, double delta)
{
    return static_cast<float>(static_cast<double>(value) + delta);
}

}  // namespace

void wave_row_scalar(GridPoint* points, std::int32_t count, double row_term,
                     const double* col_terms)
{
    for (std::int32_t k = 0; k < count; ++k) {
        points[k].u = add_to(points[k].u, row_term);
        points[k].v = add_to(points[k].v, col_terms[k]);
    }
}

void ripple_run_scalar(GridPoint* point, std::ptrdiff_t stride, std::int32_t count, double dx,
                       double dx_step, double dy, const double* scales)
{
    for (std::int32_t k = 0; k < count; ++k, dx += dx_step) {
        GridPoint& p = point[k * stride];
        p.u = add_to(p.u, scales[k] * dx);
        p.v = add_to(p.v, scales[k] * dy);
    }
}

void grid_wave_with(const DeformKernels& kernels, Grid* grid, float freq_x, float freq_y,
                    float phase_x, float phase_y, float amp)
{
    const std::int32_t cols = grid->cols;
    const std::int32_t rows = grid->rows;
    if (cols < 1 || rows < 1) return;
    const bool shared = same_bits(freq_x, freq_y) && same_bits(phase_x, phase_y);
    double col_terms[WAVE_SLICE];
    for (std::int32_t first = 0; first < cols; first += WAVE_SLICE) {
        const std::int32_t count = cols - first < WAVE_SLICE ? cols - first : WAVE_SLICE;
        for (std::int32_t k = 0; k < count; ++k) {
            col_terms[k] = wave_term(first + k, freq_x, phase_x, amp);
        }
        for (std::int32_t i = 0; i < rows; ++i) {
            const bool reuse = shared && i >= first && i - first < count;
            const double row_term =
                reuse ? col_terms[i - first] : wave_term(i, freq_y, phase_y, amp);
            GridPoint* row = grid->points + static_cast<std::ptrdiff_t>(i) * cols + first;
            kernels.wave_row(row, count, row_term, col_terms);
        }
    }
}
