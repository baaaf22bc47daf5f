// The PNG side of demo-render's output, over libpng on every target.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Writes the surface bytes of that depth (32, 24, 16 or 15), width x height pixels, to f
// as an 8-bit RGB picture. False when the encoder fails.
bool frame_png_write(std::FILE* f, const std::vector<std::uint8_t>& surface, int width, int height,
                     std::uint32_t depth);
