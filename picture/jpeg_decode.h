// JPEG bytes to 32-bit Pixels over libjpeg-turbo, with its accurate settings so that a
// file decodes to the same pixels on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/pixel.h"
#include "picture/load_error.h"
#include "picture/malloc_ptr.h"

// Largest picture accepted, checked against the header before any pixel memory is taken:
// each side at most 16384 pixels and at most 64 Mi pixels in all (256 MiB of Pixels).
constexpr std::int32_t JPEG_SIDE_MAX = 16384;
constexpr std::int64_t JPEG_PIXELS_MAX = std::int64_t{64} * 1024 * 1024;

// Most scans a file may hold. Encoders write 1 scan a component for sequential files and
// about 10 for progressive ones (libjpeg's own script for colour, 6 for gray); tuned scan
// scripts stay in the tens. Each scan walks the whole picture again, so a file of
// thousands of tiny scans would cost seconds even at 256x256; 100 is far past honest.
constexpr int JPEG_SCANS_MAX = 100;

// The size the caller needs. It is compared with the header before anything is decoded.
struct PictureSize {
    std::int32_t width;
    std::int32_t height;
    const char* role = "the picture";  // for the message: "the texture must be 256x256"
};

struct DecodedPicture {
    MallocPtr<Pixel> pixels;  // width * height Pixels, 0x00RRGGBB, top line first; null on failure
    std::int32_t width = 0;
    std::int32_t height = 0;
    LoadError error;  // failure none on success; no path (the decoder has no file)
};

// Decodes bytes; with expected, a picture of another size is refused right after the
// header. Any warning of the library (truncated or corrupt data) counts as a failure.
// Grayscale, YCbCr and RGB files decode; other colour spaces (CMYK, YCCK) are refused.
DecodedPicture jpeg_decode(const std::uint8_t* bytes, std::size_t size,
                           std::optional<PictureSize> expected);
