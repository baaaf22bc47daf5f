// Baseline 4:4:4 JPEG output for test pictures.
#include "jpeg_file.h"

#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

int jpeg_file_write(const std::string& path, const std::vector<std::uint32_t>& pixels, int width,
                    int height, int quality)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The error manager must be in place before jpeg_create_compress. The standard one ends the
    // process on a fatal error, so a libjpeg failure does not come back as 0.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // The defaults halve the chroma resolution, so this has to follow jpeg_set_defaults; factors
    // of 1 keep one chroma sample for each pixel.
    for (int c = 0; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
            // The casts keep the low 8 bits: 0x00112233 becomes 0x11, 0x22, 0x33.
            row[x * 3 + 0] = static_cast<JSAMPLE>(p >> 16);
            row[x * 3 + 1] = static_cast<JSAMPLE>(p >> 8);
            row[x * 3 + 2] = static_cast<JSAMPLE>(p);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Closing flushes the last buffered bytes, so a write that fails only here still returns 0.
    return std::fclose(f) == 0;
}
