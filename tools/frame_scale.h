// A frame made larger with sharp pixels, for pictures and clips bigger than 320x240.
#pragma once

#include <vector>

#include "common/pixel.h"

// The width x height frame (pitch width) with every pixel a factor x factor block:
// (width * factor) x (height * factor) pixels, pitch width * factor. factor 1 to 255.
std::vector<Pixel> frame_scale_up(const Pixel* frame, int width, int height, int factor);
