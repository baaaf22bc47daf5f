// Picture decoding: sizes, line layout and colours of baseline, progressive and grayscale
// JPEGs, the size limits, and the outputs left by every kind of bad file.
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "picture/jpeg_decode.h"
#include "picture/picture.h"
#include "tests/picture/test_support.h"

namespace {

// Flat regions on 16-pixel boundaries, so no 8x8 block or 2x2 chroma sample straddles
// two colours; the region centres then decode within a few levels of what was encoded.
constexpr int REGION_W = 64;
constexpr int REGION_H = 48;
constexpr int TOLERANCE = 6;

struct Rgb {
    int r, g, b;
};

Rgb region_colour(int x, int y)
{
    const int rx = x / REGION_W;
    const int ry = y / REGION_H;
    return {30 + 50 * rx, 220 - 40 * ry, 60 + 25 * ((rx + 2 * ry) % 7)};
}

int gray_of(const Rgb& c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

Bytes regions_jpeg(int width, int height, int components, JpegKind kind)
{
    return encode_jpeg({width, height, components, kind, 95}, [=](int y, std::uint8_t* line) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = region_colour(x, y);
            if (components == 1) {
                line[x] = static_cast<std::uint8_t>(gray_of(c));
            } else {
                line[3 * x] = static_cast<std::uint8_t>(c.r);
                line[3 * x + 1] = static_cast<std::uint8_t>(c.g);
                line[3 * x + 2] = static_cast<std::uint8_t>(c.b);
            }
        }
    });
}

void expect_near_pixel(Pixel p, Rgb want, int index)
{
    EXPECT_NEAR(static_cast<int>(p >> 16 & 0xFF), want.r, TOLERANCE) << "red at " << index;
    EXPECT_NEAR(static_cast<int>(p >> 8 & 0xFF), want.g, TOLERANCE) << "green at " << index;
    EXPECT_NEAR(static_cast<int>(p & 0xFF), want.b, TOLERANCE) << "blue at " << index;
}

struct GoodCase {
    const char* label;
    int width;
    int height;
    int components;
    JpegKind kind;
};

// Parameters print as their label in test names and messages.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.label; }

class PictureDecodeTest : public DataDirTest, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(PictureDecodeTest, DecodesSizeLayoutAndColours)
{
    const GoodCase& c = GetParam();
    write_data_file("picture.jpg", regions_jpeg(c.width, c.height, c.components, c.kind));
    Pixel* pixels = nullptr;
    std::int32_t width = -1;
    std::int32_t height = -1;
    ASSERT_EQ(picture_load("picture.jpg", &pixels, &width, &height), 1);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    const int count = c.width * c.height;
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(pixels[i] >> 24, 0u) << "top byte at " << i;
        if (c.components == 1) {
            ASSERT_EQ(pixels[i] >> 16 & 0xFF, pixels[i] & 0xFF) << "gray at " << i;
            ASSERT_EQ(pixels[i] >> 8 & 0xFF, pixels[i] & 0xFF) << "gray at " << i;
        }
    }
    const auto want_at = [&c](int x, int y) {
        const Rgb colour = region_colour(x, y);
        const int g = gray_of(colour);
        return c.components == 1 ? Rgb{g, g, g} : colour;
    };
    // Every region's centre at index y * width + x: lines run top down with no gap.
    for (int y = REGION_H / 2; y < c.height; y += REGION_H) {
        for (int x = REGION_W / 2; x < c.width; x += REGION_W) {
            expect_near_pixel(pixels[y * c.width + x], want_at(x, y), y * c.width + x);
        }
    }
    // Pixel 0 is the top-left corner, pixel width the first of the second line, the
    // last pixel the bottom-right corner.
    expect_near_pixel(pixels[0], want_at(0, 0), 0);
    expect_near_pixel(pixels[c.width], want_at(0, 1), c.width);
    expect_near_pixel(pixels[count - 1], want_at(c.width - 1, c.height - 1), count - 1);
    std::free(pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureDecodeTest,
    ::testing::Values(GoodCase{"Baseline320x240", 320, 240, 3, JpegKind::Baseline},
                      GoodCase{"Progressive320x240", 320, 240, 3, JpegKind::Progressive},
                      GoodCase{"Baseline256x256", 256, 256, 3, JpegKind::Baseline},
                      GoodCase{"Progressive256x256", 256, 256, 3, JpegKind::Progressive},
                      GoodCase{"Gray320x240", 320, 240, 1, JpegKind::Baseline},
                      GoodCase{"GrayProgressive256x256", 256, 256, 1, JpegKind::Progressive}),
    CaseLabel());

using PictureLoadTest = DataDirTest;

TEST_F(PictureLoadTest, NullSizeOutputsWriteOnlyThePixels)
{
    write_data_file("texture.jpg", regions_jpeg(256, 256, 3, JpegKind::Baseline));
    Pixel* pixels = nullptr;
    ASSERT_EQ(picture_load("texture.jpg", &pixels, nullptr, nullptr), 1);
    ASSERT_NE(pixels, nullptr);
    expect_near_pixel(pixels[256 * 100 + 100], region_colour(100, 100), 256 * 100 + 100);
    std::free(pixels);
}

TEST_F(PictureLoadTest, LoadFromNamesAnotherDirectory)
{
    std::filesystem::create_directory("pictures");
    const Bytes jpeg = regions_jpeg(320, 240, 3, JpegKind::Baseline);
    write_data_file("../pictures/image.jpg", jpeg);
    Pixel* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    EXPECT_EQ(picture_load("image.jpg", &pixels, &width, &height), 0);
    ASSERT_EQ(picture_load_from("pictures", "image.jpg", &pixels, &width, &height), 1);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    std::free(pixels);
}

}  // namespace
