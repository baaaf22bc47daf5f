// Loading the demo's three pictures, each refused unless it has the size the frame needs.
#pragma once

#include "app/frame.h"
#include "picture/load_error.h"

// Loads "texture.jpg" (256 x 256), "image.jpg" and "text.jpg" (FRAME_WIDTH x
// FRAME_HEIGHT) below dir, in this order, stopping at the first that cannot be loaded
// or has another size. The error is that picture's (failure none when all three are
// loaded); what was loaded before the failure is left in *out, the rest null.
LoadError pictures_load_checked(const char* dir, Pictures* out);

// The same, 1 when all three are loaded and 0 otherwise.
int pictures_load(const char* dir, Pictures* out);
