// Frames written one after the other to standard output, for a pipe into an encoder: the
// bytes of each frame exactly as a .raw file holds them, nothing between them.
#pragma once

#include <cstdint>
#include <vector>

// Readies stdout for binary frames: no newline translation, and a reader that goes away
// gives a write error (EPIPE) instead of ending the program by a signal.
void frame_stream_open();

enum class StreamResult { written, closed, failed };

// Writes one frame's surface bytes and flushes them. closed when the reader has gone
// (a broken pipe); failed, with a line on stderr, for any other write error.
StreamResult frame_stream_write(const std::vector<std::uint8_t>& surface);
