// Scratch data directories and a small JPEG encoder for the picture tests.
#include "tests/picture/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <jpeglib.h>

// Gives each test its own working directory and turns a line callback into JPEG bytes held in
// memory. SetUp remembers the current directory before moving into the scratch one, and TearDown
// goes back. encode_jpeg drives libjpeg's compressor line by line; the functions after it step
// through the marker segments of a finished JPEG to find, patch or cut its headers.
void DataDirTest::SetUp()
{
    previous_ = std::filesystem::current_path();
    scratch_ = std::make_unique<ScratchDir>("picture-test");
    ASSERT_TRUE(std::filesystem::create_directories(scratch_->path() / "data"));
    std::filesystem::current_path(scratch_->path());
}

void DataDirTest::TearDown()
{
    // Moves out first, so the process is not standing in the scratch directory when its owner is
    // dropped.
    std::filesystem::current_path(previous_);
    scratch_.reset();
}

bool write_file(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

void DataDirTest::write_data_file(const std::string& name, const Bytes& bytes)
{
    // A fatal assertion in a helper leaves only the helper: the calling test is marked failed but
    // runs on.
    ASSERT_TRUE(write_file("data/" + name, bytes));
}

Bytes encode_jpeg(const JpegShape& shape, const LineFill& fill)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the memory and enlarges it as needed.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(shape.width);
    cinfo.image_height = static_cast<JDIMENSION>(shape.height);
    cinfo.input_components = shape.components;
    cinfo.in_color_space =
        shape.components == 1 ? JCS_GRAYSCALE : (shape.components == 4 ? JCS_CMYK : JCS_RGB);
    // Reads in_color_space and input_components, so both are set above; it also resets the other
    // parameters, so quality, restarts and sampling must come after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, shape.quality, TRUE);
    cinfo.restart_in_rows = shape.restart_rows;
    cinfo.arith_code = shape.arithmetic ? TRUE : FALSE;
    if (shape.full_chroma) {
        // Luma drops from the default 2x2 to the 1x1 that chroma already has, so nothing is
        // subsampled.
        cinfo.comp_info[0].h_samp_factor = 1;
        cinfo.comp_info[0].v_samp_factor = 1;
    }
    if (shape.kind == JpegKind::Progressive) {
        jpeg_simple_progression(&cinfo);
    }
    std::vector<jpeg_scan_info> scans;
    if (shape.kind == JpegKind::EveryCoefficient) {
        // The DC scan may interleave all components; a progressive AC scan may hold just one,
        // hence the loop over c.
        jpeg_scan_info dc{cinfo.num_components, {0, 1, 2, 3}, 0, 0, 0, 0};
        scans.push_back(dc);
        for (int c = 0; c < cinfo.num_components; ++c) {
            for (int k = 1; k < 64; ++k) {
                scans.push_back(jpeg_scan_info{1, {c, 0, 0, 0}, k, k, 0, 0});
            }
        }
        // libjpeg keeps this pointer, not a copy, so scans must live until compression ends.
        cinfo.scan_info = scans.data();
        cinfo.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(shape.width * shape.components));
    while (cinfo.next_scanline < cinfo.image_height) {
        fill(static_cast<int>(cinfo.next_scanline), line.data());
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Destroying the compressor does not free the memory destination's buffer, so it is copied and
    // then freed here.
    Bytes result(buffer, buffer + size);
    std::free(buffer);
    return result;
}

long find_start_of_frame(const Bytes& jpeg)
{
    // Walks the marker segments after SOI: 0xFF, marker, 16-bit big-endian length.
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const std::uint8_t marker = jpeg[at + 1];
        if ((marker >= 0xC0 && marker <= 0xC2) || marker == 0xC9 || marker == 0xCA) {
            return static_cast<long>(at);
        }
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        at += 2 + (std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3]);
    }
    return -1;
}

Bytes with_frame_size(Bytes jpeg, int width, int height)
{
    const long sof = find_start_of_frame(jpeg);
    EXPECT_GE(sof, 0);
    if (sof < 0) {
        return jpeg;
    }
    // SOF: FF Cn, length (2), precision (1), height (2), width (2), all big-endian.
    jpeg[sof + 5] = static_cast<std::uint8_t>(height >> 8);
    // The cast keeps the low byte: height 320 is 0x0140, stored as 01 40.
    jpeg[sof + 6] = static_cast<std::uint8_t>(height);
    jpeg[sof + 7] = static_cast<std::uint8_t>(width >> 8);
    jpeg[sof + 8] = static_cast<std::uint8_t>(width);
    return jpeg;
}

Bytes header_only(const Bytes& jpeg)
{
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const std::size_t length = std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
        if (jpeg[at + 1] == 0xDA) {
            return Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(at + 2 + length));
        }
        at += 2 + length;
    }
    ADD_FAILURE() << "no start of scan";
    return jpeg;
}
