// The two deformers that bend the plane laid by grid_plane. Both add to the points.
#pragma once

#include "common/simd.h"
#include "render/grid.h"

// u of row i gains amp * sin(i * freq_y + phase_y); v of column j gains
// amp * sin(j * freq_x + phase_x).
void grid_wave(Grid* grid, float freq_x, float freq_y, float phase_x, float phase_y, float amp);

// Every point moves along its offset (dx, dy) from the centre (cols / 2, rows / 2) by
// (cos(dist * freq - phase) + 1) * amp times that offset.
void grid_ripple(Grid* grid, float freq, float phase, float amp);

// The deformers' point kernels of one instruction set (render/deform_versions.h has
// them), for a frame drawn at a level of its choosing.
struct DeformKernels;

// The point kernels for level, or for the best level below it that this build runs here.
const DeformKernels& deform_kernels_for(SimdLevel level);

// grid_wave and grid_ripple with a given set of kernels; the public functions use those
// of the process's one level (simd_active()). Every set stores the same bits.
void grid_wave_with(const DeformKernels& kernels, Grid* grid, float freq_x, float freq_y,
                    float phase_x, float phase_y, float amp);
void grid_ripple_with(const DeformKernels& kernels, Grid* grid, float freq, float phase, float amp);
