// Loading the demo's three pictures, each refused unless it has the size the frame needs.
#pragma once

#include "app/frame.h"

// Loads "texture.jpg" (256 x 256), "image.jpg" and "text.jpg" (FRAME_WIDTH x
// FRAME_HEIGHT) below dir, in this order, stopping at the first that fails to decode or
// has another size. 1 when all three are loaded; 0 otherwise, with what was loaded
// before the failure left in *out (the rest null).
int pictures_load(const char* dir, Pictures* out);

// Loads one picture and refuses it (freeing it, storing null) unless it is width x height.
int picture_load_sized(const char* dir, const char* name, std::int32_t width,
                       std::int32_t height, Pixel** pixels_out);
