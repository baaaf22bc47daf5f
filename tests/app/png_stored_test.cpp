// The PNG encoder of the builds without libpng, read back by libpng's own reader: the
// same pixels as the surface bytes give, at every depth and at sizes whose image data
// takes one stored block, several, or exactly fills one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "display/convert/convert.h"
#include "picture/png/frame_png.h"
#include "picture/png/frame_png_rows.h"
#include "support/scratch_dir.h"
#include "tests/app/png_pixels.h"

namespace {

TEST(StoredPng, LibpngReadsBackThePixelsOfEveryDepthAndSize)
{
    ScratchDir dir("png-stored-test");
    ASSERT_FALSE(dir.path().empty());
    std::mt19937 rng(7);
    // 1x1; 320x240 (230640 bytes of rows with their filter bytes: four blocks); 28x771
    // fills exactly one block ((1 + 28 * 3) * 771 = 65535); 21845x1 one block and one
    // byte (1 + 21845 * 3 = 65536); 640x480.
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {320, 240}, {28, 771}, {21845, 1}, {640, 480}};
    for (const auto size : sizes) {
        for (const std::uint32_t depth : {32u, 24u, 16u, 15u}) {
            SCOPED_TRACE(testing::Message()
                         << size.width << "x" << size.height << " depth " << depth);
            std::vector<std::uint8_t> surface(static_cast<std::size_t>(size.width) * size.height *
                                              converter_bytes_per_pixel(depth));
            for (std::uint8_t& b : surface) b = static_cast<std::uint8_t>(rng());
            const std::string path = (dir.path() / "f.png").string();
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            ASSERT_TRUE(frame_png_write(f, surface, size.width, size.height, depth));
            ASSERT_EQ(std::fclose(f), 0);

            int w = 0, h = 0;
            const std::vector<Pixel> read = png_pixels(path, &w, &h);
            ASSERT_EQ(w, size.width);
            ASSERT_EQ(h, size.height);
            const std::vector<std::uint8_t> rgb =
                frame_png_rgb_rows(surface, size.width, size.height, depth);
            std::vector<Pixel> expected(read.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                expected[i] =
                    (Pixel{rgb[i * 3]} << 16) | (Pixel{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
            }
            EXPECT_TRUE(read == expected);
        }
    }
}

}  // namespace
