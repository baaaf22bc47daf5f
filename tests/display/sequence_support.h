// Helpers of the sequence tests: the headless window system, a known frame, and checks of
// the stand-in's surface memory line by line, canaries included.
#pragma once

#include <cstdint>
#include <vector>

#include "common/pixel.h"
#include "recording_ddraw.h"

// A 320 x 240 display, as the demo opens it.
constexpr int TEST_WIDTH = 320;
constexpr int TEST_HEIGHT = 240;

// A frame whose every pixel differs from its neighbours in all four bytes.
std::vector<Pixel> test_frame(int width, int height);

// The first line that differs from expected in the first line_bytes bytes, or whose bytes
// between line_bytes and the pitch are not all CANARY; -1 when every line matches.
// expected holds height lines of line_bytes bytes, no gap.
int first_bad_line(RecordedBuffer& buffer, int height, int line_bytes,
                   const std::vector<std::uint8_t>& expected);

// Every line black: line_bytes zeros, then canaries.
int first_unblack_line(RecordedBuffer& buffer, int height, int line_bytes);
