// Bad picture files and pictures beyond the size limits: the result is 0, nothing leaks,
// the outputs are untouched when the file could not be read, null and 0 after it was,
// and the error names the file and the reason.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "picture/jpeg_decode.h"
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

Bytes small_jpeg() { return gray_jpeg(320, 240); }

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
Bytes huge_header() { return with_frame_size(gray_jpeg(16, 16), 65535, 65535); }

Bytes cmyk_jpeg()
{
    return encode_jpeg({320, 240, 4, JpegKind::Baseline, 90}, [](int y, std::uint8_t* line) {
        std::fill(line, line + 4 * 320, static_cast<std::uint8_t>(y * 8));
    });
}

Bytes colour_jpeg(int width, int height, JpegKind kind)
{
    return encode_jpeg({width, height, 3, kind, 90}, [=](int y, std::uint8_t* line) {
        for (int x = 0; x < 3 * width; ++x) {
            line[x] = static_cast<std::uint8_t>(x * 7 + y * 3);
        }
    });
}

// 190 scans, one a coefficient: a valid file, but far more scans than any encoder writes.
Bytes too_many_scans() { return colour_jpeg(320, 240, JpegKind::EveryCoefficient); }

enum class Setup { Missing, Directory, Unreadable, Fifo, Device, TooLarge, Contents };

struct BadCase {
    const char* label;
    Setup setup;
    Bytes (*contents)();  // for Setup::Contents
    const char* reason;
};

// Parameters print as their label in test names and messages.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }

class PictureFailureTest : public DataDirTest, public ::testing::WithParamInterface<BadCase> {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        const BadCase& c = GetParam();
        if (c.setup == Setup::Unreadable && geteuid() == 0) {
            GTEST_SKIP() << "root reads files whatever their permissions";
        }
        switch (c.setup) {
        case Setup::Missing: break;
        case Setup::Directory: std::filesystem::create_directory("data/bad.jpg"); break;
        case Setup::Fifo: ASSERT_EQ(mkfifo("data/bad.jpg", 0600), 0); break;
        case Setup::Device: std::filesystem::create_symlink("/dev/zero", "data/bad.jpg"); break;
        case Setup::TooLarge:
            write_data_file("bad.jpg", small_jpeg());
            std::filesystem::resize_file("data/bad.jpg", std::uintmax_t{2} << 30);
            break;
        case Setup::Unreadable:
            write_data_file("bad.jpg", small_jpeg());
            std::filesystem::permissions("data/bad.jpg", std::filesystem::perms::none);
            break;
        case Setup::Contents: write_data_file("bad.jpg", c.contents()); break;
        }
    }
};

TEST_P(PictureFailureTest, FailsWithTheOutputsOfItsStage)
{
    const BadCase& c = GetParam();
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

// The demo's own way to load: a size is expected, and every file here would have it.
TEST_P(PictureFailureTest, SaysWhichFileAndWhy)
{
    const Picture picture = picture_load_sized("data", "bad.jpg", PictureSize{320, 240});
    EXPECT_FALSE(picture.loaded());
    EXPECT_EQ(load_error_line(picture.error), std::string("data/bad.jpg: ") + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureFailureTest,
    ::testing::Values(
        BadCase{"Missing", Setup::Missing, nullptr, "No such file or directory"},
        BadCase{"Directory", Setup::Directory, nullptr, "a directory, not a regular file"},
        BadCase{"Unreadable", Setup::Unreadable, nullptr, "Permission denied"},
        BadCase{"Fifo", Setup::Fifo, nullptr, "a FIFO, not a regular file"},
        BadCase{"Device", Setup::Device, nullptr, "a device, not a regular file"},
        BadCase{"TooLarge", Setup::TooLarge, nullptr,
                "2147483648 bytes, more than the 4 MiB a picture file may have"},
        BadCase{"ZeroBytes", Setup::Contents, [] { return Bytes{}; },
                "not a JPEG file (an empty file)"},
        BadCase{"NotAJpeg", Setup::Contents,
                [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 1, 0, 1}; }, "not a JPEG file"},
        BadCase{"TruncatedHeader", Setup::Contents, truncated_header, "truncated"},
        BadCase{"TruncatedScan", Setup::Contents, truncated_scan, "truncated"},
        BadCase{"CorruptScan", Setup::Contents, corrupt_scan, "corrupt JPEG data"},
        BadCase{"HugeHeader", Setup::Contents, huge_header,
                "65535x65535, the picture must be 320x240"},
        BadCase{"Cmyk", Setup::Contents, cmyk_jpeg, "unsupported JPEG (CMYK colour)"},
        BadCase{"TooManyScans", Setup::Contents, too_many_scans,
                "corrupt JPEG data (too many scans)"}),
    CaseLabel());

// The size check comes straight after the header: a file that holds nothing but the
// header of a picture of the wrong size fails for its size, not for its missing data,
// whatever its coding; the same header of the right size fails as truncated.
TEST(PictureSizedLoad, RefusesTheWrongSizeFromTheHeaderAlone)
{
    const PictureSize texture{256, 256, "the texture"};
    const struct {
        const char* label;
        Bytes header;
    } headers[] = {
        {"baseline", header_only(colour_jpeg(64, 64, JpegKind::Baseline))},
        {"progressive", header_only(colour_jpeg(64, 64, JpegKind::Progressive))},
        {"arithmetic",
         header_only(encode_jpeg(
             {64, 64, 1, JpegKind::Progressive, 90, 0, true},
             [](int, std::uint8_t* line) { std::fill(line, line + 64, std::uint8_t{9}); }))},
    };
    for (const auto& h : headers) {
        const Bytes huge = with_frame_size(h.header, 16384, 4096);
        DecodedPicture d = jpeg_decode(huge.data(), huge.size(), texture);
        EXPECT_EQ(d.error.failure, LoadFailure::wrong_size) << h.label;
        EXPECT_EQ(load_error_reason(d.error), "16384x4096, the texture must be 256x256") << h.label;
        const Bytes right = with_frame_size(h.header, 256, 256);
        d = jpeg_decode(right.data(), right.size(), texture);
        EXPECT_EQ(d.error.failure, LoadFailure::truncated) << h.label;
    }
}

TEST(PictureSizedLoad, GivesTheRightSizeAndRefusesOthers)
{
    const Bytes jpeg = gray_jpeg(128, 128);
    DecodedPicture ok = jpeg_decode(jpeg.data(), jpeg.size(), PictureSize{128, 128});
    EXPECT_FALSE(ok.error.failed());
    EXPECT_NE(ok.pixels, nullptr);
    const DecodedPicture wrong = jpeg_decode(jpeg.data(), jpeg.size(), PictureSize{128, 127});
    EXPECT_EQ(wrong.pixels, nullptr);
    EXPECT_EQ(load_error_reason(wrong.error), "128x128, the picture must be 128x127");
}

// The scan cap leaves room for honest files: the gray file of one scan a coefficient
// (64 scans) decodes.
TEST(PictureScans, SixtyFourScansDecode)
{
    const Bytes jpeg =
        encode_jpeg({64, 64, 1, JpegKind::EveryCoefficient, 90}, [](int y, std::uint8_t* line) {
            for (int x = 0; x < 64; ++x) {
                line[x] = static_cast<std::uint8_t>(x * y);
            }
        });
    const DecodedPicture d = jpeg_decode(jpeg.data(), jpeg.size(), std::nullopt);
    EXPECT_FALSE(d.error.failed()) << load_error_reason(d.error);
    EXPECT_EQ(d.width, 64);
}

struct LimitCase {
    const char* label;
    int width;
    int height;
    bool accepted;
};

// Parameters print as their label in test names and messages.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.label; }

class PictureLimitTest : public DataDirTest, public ::testing::WithParamInterface<LimitCase> {};

// Real, well-formed files, flat so that they stay far below the file size cap: only the
// limits on each side (16384) and on the pixel count (64 Mi) can refuse them.
TEST_P(PictureLimitTest, RefusesPicturesBeyondTheLimits)
{
    const LimitCase& c = GetParam();
    write_data_file("big.jpg", encode_jpeg({c.width, c.height, 1, JpegKind::Baseline, 90},
                                           [&c](int, std::uint8_t* line) {
        std::fill(line, line + c.width, std::uint8_t{77});
                    }));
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
