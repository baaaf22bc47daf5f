// The page's canvas: the frame's R, G, B, A bytes, which the page shows as they are.
// Every stage of the frame treats the three colour bytes of a pixel alike and byte for
// byte (the mapper copies texels, the crossfade weighs each byte, the add saturates each
// byte), so pictures held in the canvas's byte order give the whole frame in that order:
// it is drawn straight into the canvas bytes as into a 32-bit surface, with no pass of
// its own to reorder them. The views inside the frame (its stages, the grid over them)
// are drawn from the pictures as decoded and converted into the canvas.
#pragma once

#include <cstdint>

#include "app/frame/frame.h"
#include "app/frame/frame_step.h"
#include "common/pixel.h"

constexpr std::uint32_t CANVAS_BYTES_PER_PIXEL = 4;

// The canvas bytes, FRAME_WIDTH x FRAME_HEIGHT pixels, rows top to bottom, no gap; they
// stay at this address for the module's life, so the page keeps one view of them.
std::uint8_t* canvas_bytes();

// Copies of the decoded pictures (0x00RRGGBB words) in the canvas's byte order, R, G, B
// and then A: 0 in the texture and the background, whose fourth byte the crossfade
// clears, and 255 in the text, whose saturating add then makes every pixel opaque. They
// live in static blocks of the module, remade at each call.
const Pictures* canvas_order_pictures(const Pictures& decoded);

// The whole frame's presenter: lends draw the canvas bytes as 32-bit lines.
void canvas_lend(FrameDraw draw, const void* context);

// A view's presenter: the frame (of the pictures as decoded) converted line by line into
// the canvas bytes.
void canvas_present(const Pixel* frame);
