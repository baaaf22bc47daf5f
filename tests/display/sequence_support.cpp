// Helpers of the sequence tests. The window services run on SDL's "dummy" video driver,
// so that no X server is needed: the environment is set before any test runs (ctest
// sets it too, and a value given from outside is kept).
#include "sequence_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

class HeadlessVideo : public ::testing::Environment {
public:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

const auto* const headless =
    ::testing::AddGlobalTestEnvironment(new HeadlessVideo);  // owned by gtest

}  // namespace

std::vector<Pixel> test_frame(int width, int height)
{
    std::vector<Pixel> frame(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto ux = static_cast<std::uint32_t>(x);
            const auto uy = static_cast<std::uint32_t>(y);
            frame[static_cast<std::size_t>(y) * width + x] =
                ((ux * 37u + uy * 11u) & 0xFFu) | (((ux * 5u) ^ (uy * 3u)) & 0xFFu) << 8 |
                ((ux + uy * 7u) & 0xFFu) << 16 | ((ux ^ uy) & 0xFFu) << 24;
        }
    }
    return frame;
}

int first_bad_line(RecordedBuffer& buffer, int height, int line_bytes,
                   const std::vector<std::uint8_t>& expected)
{
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* line = buffer.line(y);
        if (std::memcmp(line, expected.data() + static_cast<std::size_t>(y) * line_bytes,
                        static_cast<std::size_t>(line_bytes)) != 0) {
            return y;
        }
        for (int i = line_bytes; i < buffer.pitch; ++i) {
            if (line[i] != CANARY) {
                return y;
            }
        }
    }
    return -1;
}

int first_unblack_line(RecordedBuffer& buffer, int height, int line_bytes)
{
    const std::vector<std::uint8_t> black(static_cast<std::size_t>(line_bytes) * height, 0);
    return first_bad_line(buffer, height, line_bytes, black);
}
