// Saving the frame on the screen as a PNG picture, under a name of its own that never
// replaces a file: F12's screenshot.
#pragma once

#include <cstdint>
#include <string>

#include "app/frame/frame.h"

// The frame of ticks drawn again into a buffer of its own and written into folder (the
// working directory when empty) as demo-T.png, or demo-T-2.png and on when that name is
// taken. The path written, or empty with *error saying why in one line; no file is left
// behind by a failed write.
std::string frame_shot_save(Grid* grid, const Pictures& pictures, std::uint32_t ticks,
                            const std::string& folder, std::string* error);
