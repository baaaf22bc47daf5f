// The one pixel format of the whole pipeline: a 32-bit word 0x00RRGGBB.
// Blue is bits 0-7, green 8-15, red 16-23; bits 24-31 carry no colour.
#pragma once

#include <cstdint>

using Pixel = std::uint32_t;
