// Loading the demo's three pictures, each refused unless it has the size the frame needs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/frame/frame.h"
#include "picture/load_error.h"

// Loads "texture.jpg" (256 x 256), "image.jpg" and "text.jpg" (FRAME_WIDTH x
// FRAME_HEIGHT) below dir, in this order, stopping at the first that cannot be loaded
// or has another size. The error is that picture's (failure none when all three are
// loaded); what was loaded before the failure is left in *out, the rest null.
LoadError pictures_load_checked(const char* dir, Pictures* out);

// The same, 1 when all three are loaded and 0 otherwise.
int pictures_load(const char* dir, Pictures* out);

// The pictures one at a time, for a loader that reads the files itself (the browser's):
// slot 0 the texture, 1 the background, 2 the text, the order they are loaded in.
constexpr std::size_t PICTURE_SLOTS = 3;
const char* pictures_slot_name(std::size_t slot);  // "texture.jpg", ...; null past the last

// The bytes of slot's file, read from path, decoded into their place in *out unless they
// cannot be used or have another size than the frame needs; the error is the one
// pictures_load_checked gives for that file.
LoadError pictures_decode_slot(std::size_t slot, const char* path, const std::uint8_t* bytes,
                               std::size_t size, Pictures* out);
