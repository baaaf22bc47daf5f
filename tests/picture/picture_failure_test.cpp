// Bad picture files and pictures beyond the size limits: the result is 0, nothing leaks,
// and the outputs are untouched when the file could not be read, null and 0 after it was.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "picture/picture.h"
#include "tests/picture/test_support.h"

namespace {

Bytes gray_jpeg(int width, int height)
{
    return encode_jpeg({width, height, 1, JpegKind::Baseline, 90}, [=](int y, std::uint8_t* line) {
        for (int x = 0; x < width; ++x) {
            line[x] = static_cast<std::uint8_t>((x ^ y) * 5);
        }
    });
}

Bytes small_jpeg()
{
    return gray_jpeg(320, 240);
}

// Offset of the first byte of entropy-coded data, just after the start-of-scan segment.
std::size_t scan_data_start(const Bytes& jpeg)
{
    for (std::size_t i = 2; i + 3 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
            return i + 2 + (std::size_t{jpeg[i + 2]} << 8 | jpeg[i + 3]);
        }
    }
    return jpeg.size();
}

Bytes truncated_scan()
{
    Bytes jpeg = small_jpeg();
    jpeg.resize(scan_data_start(jpeg) + (jpeg.size() - scan_data_start(jpeg)) / 2);
    return jpeg;
}

Bytes truncated_header()
{
    Bytes jpeg = small_jpeg();
    jpeg.resize(scan_data_start(jpeg) / 2);
    return jpeg;
}

// Stuffed 0xFF bytes decode as a run of 1 bits; no Huffman code is 16 ones long.
Bytes corrupt_scan()
{
    Bytes jpeg = small_jpeg();
    const std::size_t middle = scan_data_start(jpeg) + (jpeg.size() - scan_data_start(jpeg)) / 2;
    for (std::size_t i = 0; i < 16; i += 2) {
        jpeg[middle + i] = 0xFF;
        jpeg[middle + i + 1] = 0x00;
    }
    return jpeg;
}

// A header announcing 65535 x 65535 pixels (16 GiB of Pixels) over a small picture's data.
Bytes huge_header()
{
    Bytes jpeg = gray_jpeg(16, 16);
    const long sof = find_start_of_frame(jpeg);
    EXPECT_GE(sof, 0);
    // SOF: FF Cn, length (2), precision (1), height (2), width (2), all big-endian.
    std::fill(jpeg.begin() + sof + 5, jpeg.begin() + sof + 9, std::uint8_t{0xFF});
    return jpeg;
}

Bytes cmyk_jpeg()
{
    return encode_jpeg({32, 32, 4, JpegKind::Baseline, 90}, [](int y, std::uint8_t* line) {
        std::fill(line, line + 4 * 32, static_cast<std::uint8_t>(y * 8));
    });
}

enum class Setup { Missing, Directory, Unreadable, Contents };

struct BadCase {
    const char* label;
    Setup setup;
    Bytes (*contents)();  // for Setup::Contents
};

// Parameters print as their label in test names and messages.
void PrintTo(const BadCase& c, std::ostream* os)
{
    *os << c.label;
}

class PictureFailureTest : public DataDirTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(PictureFailureTest, FailsWithTheOutputsOfItsStage)
{
    const BadCase& c = GetParam();
    if (c.setup == Setup::Unreadable && geteuid() == 0) {
        GTEST_SKIP() << "root reads files whatever their permissions";
    }
    if (c.setup == Setup::Directory) {
        std::filesystem::create_directory("data/bad.jpg");
    } else if (c.setup != Setup::Missing) {
        write_data_file("bad.jpg", c.setup == Setup::Contents ? c.contents() : small_jpeg());
    }
    if (c.setup == Setup::Unreadable) {
        std::filesystem::permissions("data/bad.jpg", std::filesystem::perms::none);
    }
    Pixel marker = 0x00123456;
    Pixel* pixels = &marker;
    std::int32_t width = -7;
    std::int32_t height = -9;
    EXPECT_EQ(picture_load("bad.jpg", &pixels, &width, &height), 0);
    const bool file_was_read = c.setup == Setup::Contents;
    EXPECT_EQ(pixels, file_was_read ? nullptr : &marker);
    EXPECT_EQ(width, file_was_read ? 0 : -7);
    EXPECT_EQ(height, file_was_read ? 0 : -9);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureFailureTest,
    ::testing::Values(BadCase{"Missing", Setup::Missing, nullptr},
                      BadCase{"Directory", Setup::Directory, nullptr},
                      BadCase{"Unreadable", Setup::Unreadable, nullptr},
                      BadCase{"ZeroBytes", Setup::Contents, [] { return Bytes{}; }},
                      BadCase{"NotAJpeg", Setup::Contents,
                              [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 1, 0, 1}; }},
                      BadCase{"TruncatedHeader", Setup::Contents, truncated_header},
                      BadCase{"TruncatedScan", Setup::Contents, truncated_scan},
                      BadCase{"CorruptScan", Setup::Contents, corrupt_scan},
                      BadCase{"HugeHeader", Setup::Contents, huge_header},
                      BadCase{"Cmyk", Setup::Contents, cmyk_jpeg}),
    CaseLabel());

struct LimitCase {
    const char* label;
    int width;
    int height;
    bool accepted;
};

// Parameters print as their label in test names and messages.
void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.label;
}

class PictureLimitTest : public DataDirTest, public ::testing::WithParamInterface<LimitCase> {};

// Real, well-formed files: only the limits on each side (16384) and on the pixel count
// (64 Mi) can refuse them.
TEST_P(PictureLimitTest, RefusesPicturesBeyondTheLimits)
{
    const LimitCase& c = GetParam();
    write_data_file("big.jpg", gray_jpeg(c.width, c.height));
    Pixel* pixels = nullptr;
    std::int32_t width = -1;
    std::int32_t height = -1;
    EXPECT_EQ(picture_load("big.jpg", &pixels, &width, &height), c.accepted ? 1 : 0);
    EXPECT_EQ(width, c.accepted ? c.width : 0);
    EXPECT_EQ(height, c.accepted ? c.height : 0);
    EXPECT_EQ(pixels != nullptr, c.accepted);
    std::free(pixels);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureLimitTest,
                         ::testing::Values(LimitCase{"Width16384", 16384, 8, true},
                                           LimitCase{"Height16384", 8, 16384, true},
                                           LimitCase{"Width16385", 16385, 8, false},
                                           LimitCase{"Height16385", 8, 16385, false},
                                           LimitCase{"OverPixelCount", 8192, 8193, false}),
                         CaseLabel());

}  // namespace
