// Saving the frame on the screen as a PNG picture, under a name of its own that never
// replaces a file: F12's screenshot. The picture is written whole into a file that takes
// its name only when it is complete, so an end at any moment leaves either the whole
// picture or nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/frame/frame.h"

// The frame of ticks drawn again into a buffer of its own, as the 32-bit surface's bytes
// that frame_shot_write takes.
std::vector<std::uint8_t> frame_shot_draw(Grid* grid, const Pictures& pictures,
                                          std::uint32_t ticks);

// Writes the bytes of frame_shot_draw into folder (the working directory when empty) as
// demo-T.png, or demo-T-2.png and on when that name is taken. The path written, or
// empty with *error saying why in one line and no file left behind.
std::string frame_shot_write(const std::vector<std::uint8_t>& bytes, std::uint32_t ticks,
                             const std::string& folder, std::string* error);
