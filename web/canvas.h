// The page's canvas: the frame's R, G, B, A bytes, which the page shows as they are.
// Every stage of the frame treats the three colour bytes of a pixel alike and byte for
// byte (the mapper copies texels, the crossfade weighs each byte, the add saturates each
// byte), so pictures held in the canvas's byte order give the frame in that order: the
// frame is drawn straight into the canvas bytes as into a 32-bit surface, with no pass
// of its own to reorder them.
#pragma once

#include <cstdint>

#include "app/frame/frame.h"
#include "app/frame/frame_step.h"

constexpr std::uint32_t CANVAS_BYTES_PER_PIXEL = 4;

// The canvas bytes, FRAME_WIDTH x FRAME_HEIGHT pixels, rows top to bottom, no gap; they
// stay at this address for the module's life, so the page keeps one view of them.
std::uint8_t* canvas_bytes();

// The decoded pictures (0x00RRGGBB words) rewritten once into the canvas's byte order,
// R, G, B and then A: 0 in the texture and the background, whose fourth byte the
// crossfade clears, and 255 in the text, whose saturating add then makes every pixel of
// the canvas opaque.
void canvas_order_pictures(const Pictures& pictures);

// The frame step's presenter: lends draw the canvas bytes as 32-bit lines.
void canvas_lend(FrameDraw draw, const void* context);
