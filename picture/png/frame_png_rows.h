// The surface pixels of a frame expanded back to 8-bit R, G, B, the rows that both PNG
// encoders write.
#pragma once

#include <cstdint>
#include <vector>

// width x height pixels of the surface bytes at that depth (32, 24, 16 or 15), as R, G,
// B bytes row after row. The kept top bits of 5- and 6-bit channels are repeated into
// the dropped low bits, so white stays 255 and the banding of 16 bits shows.
std::vector<std::uint8_t> frame_png_rgb_rows(const std::vector<std::uint8_t>& surface, int width,
                                             int height, std::uint32_t depth);
