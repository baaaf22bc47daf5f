// The two deformers that bend the plane laid by grid_plane. Both add to the points.
#pragma once

#include "render/grid.h"

// u of row i gains amp * sin(i * freq_y + phase_y); v of column j gains
// amp * sin(j * freq_x + phase_x).
void grid_wave(Grid* grid, float freq_x, float freq_y, float phase_x, float phase_y, float amp);

// Every point moves along its offset (dx, dy) from the centre (cols / 2, rows / 2) by
// (cos(dist * freq - phase) + 1) * amp times that offset.
void grid_ripple(Grid* grid, float freq, float phase, float amp);
