// Writing a drawn frame to a file, as raw surface bytes or as a PNG to look at. A file
// takes its name only when it is complete, so a failed write never leaves a half-written
// or truncated FILE behind. Encoding may run on any thread; writing, on one at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/pixel.h"
#include "display/convert/convert.h"

enum class FrameFileKind { raw, png };

// The kind from the file name's ending (".raw" or ".png"); 0 when it has neither.
int frame_file_kind(const std::string& path, FrameFileKind* kind);

// The frame's lines converted by convert, the converter for a surface of the given depth
// (32, 24, 16 or 15), exactly width pixels a line, lines concatenated.
std::vector<std::uint8_t> frame_surface_bytes(const Pixel* frame, int width, int height,
                                              std::uint32_t depth, LineConverter convert);

// A frame's file made in memory: its bytes, or why they could not be made.
struct EncodedFrame {
    std::vector<std::uint8_t> bytes;
    bool failed = false;
    std::string reason;    // when failed: the encoder's own reason, or empty
    int error_number = 0;  // when failed without a reason: errno's value
    std::string warning;   // the encoder's first warning, said once the file is written
};

// The file's bytes for surface bytes of that depth, width x height pixels: the bytes
// themselves for raw, a picture compressed at png_level (0-9) for png.
EncodedFrame frame_file_encode(FrameFileKind kind, std::vector<std::uint8_t> surface, int width,
                               int height, std::uint32_t depth, int png_level);

// Writes the encoded frame to path. 1 on success; 0 with a message on stderr, and path
// left as it was, on failure (the encoding's own included).
int frame_file_write(const std::string& path, const EncodedFrame& frame);
