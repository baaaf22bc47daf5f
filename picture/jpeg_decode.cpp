// JPEG decoding over libjpeg-turbo. The library reports fatal errors through error_exit,
// which must not return, so decode_run is a C-style function around setjmp that holds no
// C++ objects with destructors; every failure, the library's or ours, jumps back to its
// one cleanup, which destroys the decompressor and frees the pixel block.
#include "picture/jpeg_decode.h"

#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

struct DecodeError {
    jpeg_error_mgr mgr;  // first member: libjpeg sees only this part
    std::jmp_buf jump;
};

// Everything the cleanup needs lives here, in memory, not in locals that a longjmp
// could leave stale.
struct DecodeJob {
    jpeg_decompress_struct cinfo;
    DecodeError error;
    Pixel* pixels;
    std::int32_t width;
    std::int32_t height;
};

// Bytes B, G, R, X read as one little-endian word are 0xXXRRGGBB; a big-endian machine
// needs X, R, G, B for the same word.
constexpr J_COLOR_SPACE DECODE_OUT_SPACE =
    std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;

}  // namespace

[[noreturn]] static void decode_fail(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<DecodeError*>(cinfo->err)->jump, 1);
}

// Level -1 is a warning (premature end of data, corrupt entropy data, bad markers):
// the library would carry on with made-up pixels, so the decode stops instead.
// Levels 0 and above are trace messages, ignored.
static void decode_emit_message(j_common_ptr cinfo, int level)
{
    if (level < 0) {
        decode_fail(cinfo);
    }
}

// No text goes to stderr: the caller reports the failure.
static void decode_output_message(j_common_ptr) {}

static bool decode_header_acceptable(const jpeg_decompress_struct& cinfo)
{
    const std::int64_t width = cinfo.image_width;
    const std::int64_t height = cinfo.image_height;
    if (width <= 0 || height <= 0 || width > JPEG_SIDE_MAX || height > JPEG_SIDE_MAX ||
        width * height > JPEG_PIXELS_MAX) {
        return false;
    }
    return cinfo.jpeg_color_space == JCS_GRAYSCALE || cinfo.jpeg_color_space == JCS_YCbCr ||
           cinfo.jpeg_color_space == JCS_RGB;
}

// Reads every line straight into the pixel block, then clears bits 24-31 (the library
// fills the X byte with 0xFF; a Pixel is 0x00RRGGBB).
static void decode_lines(DecodeJob* job)
{
    jpeg_decompress_struct* cinfo = &job->cinfo;
    const std::size_t width = cinfo->output_width;
    const std::size_t height = cinfo->output_height;
    job->pixels = static_cast<Pixel*>(std::malloc(width * height * sizeof(Pixel)));
    if (job->pixels == nullptr) {
        decode_fail(reinterpret_cast<j_common_ptr>(cinfo));
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        Pixel* line = job->pixels + std::size_t{cinfo->output_scanline} * width;
        JSAMPROW row = reinterpret_cast<JSAMPROW>(line);
        // A memory source never suspends, so 0 lines would mean no progress at all.
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) {
            decode_fail(reinterpret_cast<j_common_ptr>(cinfo));
        }
        for (std::size_t x = 0; x < width; ++x) {
            line[x] &= 0x00FFFFFFu;
        }
    }
}

// 1 with job->pixels holding the picture, 0 with job->pixels null; the decompressor is
// destroyed either way.
static int decode_run(DecodeJob* job, const std::uint8_t* bytes, std::int32_t size)
{
    jpeg_decompress_struct* cinfo = &job->cinfo;
    j_common_ptr common = reinterpret_cast<j_common_ptr>(cinfo);
    if (setjmp(job->error.jump) != 0) {
        jpeg_destroy_decompress(cinfo);
        std::free(job->pixels);
        job->pixels = nullptr;
        return 0;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    if (!decode_header_acceptable(*cinfo)) {
        decode_fail(common);
    }
    // The library's defaults, stated: the accurate integer DCT and fancy (smooth) chroma
    // upsampling give the same pixels on every machine and SIMD path.
    cinfo->out_color_space = DECODE_OUT_SPACE;
    cinfo->dct_method = JDCT_ISLOW;
    cinfo->do_fancy_upsampling = TRUE;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 4 || cinfo->output_width != cinfo->image_width ||
        cinfo->output_height != cinfo->image_height) {
        decode_fail(common);
    }
    job->width = static_cast<std::int32_t>(cinfo->output_width);
    job->height = static_cast<std::int32_t>(cinfo->output_height);
    decode_lines(job);
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return 1;
}

int jpeg_decode(const std::uint8_t* bytes, std::int32_t size, Pixel** pixels_out,
                std::int32_t* width_out, std::int32_t* height_out)
{
    if (bytes == nullptr || size <= 0) {
        return 0;
    }
    // Zeroed first: the library may report an error before it has set up the record.
    DecodeJob* job = static_cast<DecodeJob*>(std::calloc(1, sizeof(DecodeJob)));
    if (job == nullptr) {
        return 0;
    }
    job->cinfo.err = jpeg_std_error(&job->error.mgr);
    job->error.mgr.error_exit = decode_fail;
    job->error.mgr.emit_message = decode_emit_message;
    job->error.mgr.output_message = decode_output_message;
    const int decoded = decode_run(job, bytes, size);
    if (decoded) {
        *width_out = job->width;
        *height_out = job->height;
        *pixels_out = job->pixels;
    }
    std::free(job);
    return decoded;
}
