// The page's canvas: the frame's R, G, B, A bytes, which the page shows as they are.
#pragma once

#include <cstdint>

#include "common/pixel.h"

constexpr std::uint32_t CANVAS_BYTES_PER_PIXEL = 4;

// The canvas bytes, FRAME_WIDTH x FRAME_HEIGHT pixels, rows top to bottom, no gap; they
// stay at this address for the module's life, so the page keeps one view of them.
std::uint8_t* canvas_bytes();

// The frame step's presenter: the frame converted line by line into the canvas bytes.
void canvas_present(const Pixel* frame);
