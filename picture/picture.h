// Decodes a picture file from the data directory into 32-bit Pixels, top line first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/pixel.h"
#include "picture/jpeg_decode.h"
#include "picture/load_error.h"

// 1 on success: *width_out and *height_out (where given), then *pixels_out, a malloc'd
// block of width * height Pixels that the caller frees. 0 on failure: when the file
// could not be read the outputs are untouched; after it was read they hold null and 0.
int picture_load(const char* name, Pixel** pixels_out, std::int32_t* width_out,
                 std::int32_t* height_out);

// The same below the directory dir instead of "data".
int picture_load_from(const char* dir, const char* name, Pixel** pixels_out,
                      std::int32_t* width_out, std::int32_t* height_out);

struct Picture {
    MallocPtr<Pixel> pixels;  // null on failure
    std::int32_t width = 0;
    std::int32_t height = 0;
    LoadError error;  // failure none on success; the file's path either way

    bool loaded() const { return pixels != nullptr; }
};

// <dir>/<name>, refused unless it is exactly size.width x size.height: the header is
// checked before any pixel is decoded, so a wrong file costs next to nothing.
Picture picture_load_sized(const char* dir, const char* name, PictureSize size);

// The same for the bytes of a file that was read elsewhere (a browser fetches it); path
// names it in the error.
Picture picture_decode_sized(const char* path, const std::uint8_t* bytes, std::size_t size,
                             PictureSize wanted);
