// The demo's own pictures in data/: the sizes the program needs, a texture that wraps
// without a seam, and a text picture that is black wherever there is no lettering.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "picture/picture.h"

namespace {

struct Loaded {
    Pixel* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    ~Loaded() { std::free(pixels); }
};

bool load(const char* name, Loaded* out)
{
    return picture_load_from(DEMO_DATA_DIR, name, &out->pixels, &out->width, &out->height) == 1;
}

int channel_distance(Pixel a, Pixel b)
{
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        sum += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
    }
    return sum;
}

TEST(DataPictures, HaveTheSizesTheProgramNeeds)
{
    const struct {
        const char* name;
        int width;
        int height;
    } files[] = {{"texture.jpg", 256, 256}, {"image.jpg", 320, 240}, {"text.jpg", 320, 240}};
    for (const auto& f : files) {
        Loaded picture;
        ASSERT_TRUE(load(f.name, &picture)) << f.name;
        EXPECT_EQ(picture.width, f.width) << f.name;
        EXPECT_EQ(picture.height, f.height) << f.name;
    }
}

// Across the wrap (column 255 to 0, line 255 to 0) neighbours differ no more than
// neighbours inside the texture do.
TEST(DataPictures, TextureRepeatsEvery256TexelsWithoutASeam)
{
    Loaded t;
    ASSERT_TRUE(load("texture.jpg", &t));
    ASSERT_EQ(t.width, 256);
    const auto at = [&t](int x, int y) { return t.pixels[(y & 255) * 256 + (x & 255)]; };
    long inside = 0;
    long seam = 0;
    for (int i = 0; i < 256; ++i) {
        seam += channel_distance(at(255, i), at(0, i)) + channel_distance(at(i, 255), at(i, 0));
        inside +=
            channel_distance(at(127, i), at(128, i)) + channel_distance(at(i, 127), at(i, 128));
    }
    EXPECT_LE(seam, 2 * inside + 512) << "seam " << seam << ", inside " << inside;
}

// The text is added with saturation, so black must decode to exactly 0.
TEST(DataPictures, TextIsBrightLetteringOnExactBlack)
{
    Loaded t;
    ASSERT_TRUE(load("text.jpg", &t));
    const int count = t.width * t.height;
    int black = 0;
    int bright = 0;
    for (int i = 0; i < count; ++i) {
        black += t.pixels[i] == 0;
        bright += (t.pixels[i] >> 16 & 0xFF) > 160 || (t.pixels[i] >> 8 & 0xFF) > 160 ||
                  (t.pixels[i] & 0xFF) > 160;
    }
    EXPECT_GT(black, count * 3 / 4);
    EXPECT_GT(bright, 1000);
}

}  // namespace
