// PNG pictures of frames, for demo-render and the demo's saved frames, over libpng on
// every target (the Windows build's is built from Debian's source package).
// frame_png_stored.cpp is the same picture in stored blocks, without libpng.
// Each thread may encode pictures of its own at once: the reports below are the calling
// thread's.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// zlib's compression levels: 0 stores the rows as they are, 9 searches hardest. The
// default was measured on 600-frame sequences at 320x240 and 640x480 (BENCHMARKS.md):
// level 1 writes a frame 3.3 times as fast as level 6 did for files 12 % larger, and
// every level above it costs more time than it saves in size.
constexpr int FRAME_PNG_LEVEL_MIN = 0;
constexpr int FRAME_PNG_LEVEL_MAX = 9;
constexpr int FRAME_PNG_LEVEL_DEFAULT = 1;

// Whether this build can write PNG pictures at all: every build can.
bool frame_png_supported();

// The surface bytes of that depth (32, 24, 16 or 15), width x height pixels, as the
// bytes of an 8-bit RGB picture compressed at level into *png. False when the encoder
// fails, with errno set.
bool frame_png_encode(const std::vector<std::uint8_t>& surface, int width, int height,
                      std::uint32_t depth, int level, std::vector<std::uint8_t>* png);

// The same picture at FRAME_PNG_LEVEL_DEFAULT written to f. False when the encoder or the
// stream fails, with errno set.
bool frame_png_write(std::FILE* f, const std::vector<std::uint8_t>& surface, int width, int height,
                     std::uint32_t depth);

// After a failed encoding: the encoder's own reason, or "" when errno tells it (a failed
// write or allocation).
const char* frame_png_error();

// After an encoding that succeeded: the encoder's first warning, or "".
const char* frame_png_warning();
