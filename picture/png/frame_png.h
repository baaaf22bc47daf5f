// PNG pictures of frames, for demo-render and the demo's saved frames, over libpng on
// every target (the Windows build's is built from Debian's source package).
// frame_png_stored.cpp is the same picture in stored blocks, without libpng.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Whether this build can write PNG pictures at all: every build can.
bool frame_png_supported();

// Writes the surface bytes of that depth (32, 24, 16 or 15), width x height pixels, to f
// as an 8-bit RGB picture. False when the encoder fails, with errno set.
bool frame_png_write(std::FILE* f, const std::vector<std::uint8_t>& surface, int width, int height,
                     std::uint32_t depth);

// After a failed write: the encoder's own reason, or "" when errno tells it (a failed
// write or allocation).
const char* frame_png_error();

// After a write that succeeded: the encoder's first warning, or "".
const char* frame_png_warning();
