// Screenshots of the X screen or of one window, taken with xwd and parsed here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct XwdImage {
    int width = 0;
    int height = 0;
    int depth = 0;                      // the screen's depth: 24 or 16
    int bits_per_pixel = 0;             // 32, 24 or 16
    std::vector<std::uint32_t> pixels;  // width x height pixel values, rows top to bottom

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Parses an XWD (version 7) picture in Z format. Returns 1, or 0 with *error set.
int xwd_parse(const std::vector<std::uint8_t>& file, XwdImage* image, std::string* error);

// Runs "xwd -silent TARGET" on $DISPLAY and parses its output; TARGET is "-root" or, for
// a window's own pixels in its own visual, "-name 'title'". Returns 1, or 0 with *error.
int xwd_capture(const std::string& target, XwdImage* image, std::string* error);
