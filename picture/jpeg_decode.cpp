// JPEG decoding over libjpeg-turbo. The library reports fatal errors through error_exit,
// which must not return, so decode_run is a C-style function around setjmp that holds no
// C++ objects with destructors; every failure, the library's or ours, records its reason
// in the job and jumps back to the one cleanup, which destroys the decompressor and frees
// the pixel block.
#include "picture/jpeg_decode.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jerror.h>
#include <jpeglib.h>

namespace {

struct DecodeError {
    jpeg_error_mgr mgr;  // first member: libjpeg sees only this part
    std::jmp_buf jump;
};

// Everything the cleanup needs lives here, in memory, not in locals that a longjmp
// could leave stale. The decompressor's client_data points back at the job.
struct DecodeJob {
    jpeg_decompress_struct cinfo;
    DecodeError error;
    jpeg_progress_mgr progress;
    bool has_expected;
    PictureSize expected;
    Pixel* pixels;
    std::int32_t width;
    std::int32_t height;
    LoadFailure failure;
    const char* detail;
};

// Bytes B, G, R, X read as one little-endian word are 0xXXRRGGBB; a big-endian machine
// needs X, R, G, B for the same word.
constexpr J_COLOR_SPACE DECODE_OUT_SPACE =
    std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;

DecodeJob* job_of(j_common_ptr cinfo) { return static_cast<DecodeJob*>(cinfo->client_data); }

struct Reason {
    LoadFailure failure;
    const char* detail = nullptr;
};

// The reason for one of the library's own messages.
Reason reason_of_message(int code)
{
    switch (code) {
    case JERR_NO_SOI: return {LoadFailure::not_jpeg};
    case JERR_INPUT_EMPTY:
    case JERR_INPUT_EOF:
    case JWRN_JPEG_EOF: return {LoadFailure::truncated};
    case JERR_OUT_OF_MEMORY: return {LoadFailure::out_of_memory};
    case JERR_IMAGE_TOO_BIG: return {LoadFailure::unsupported, "larger than the library takes"};
    case JERR_BAD_PRECISION: return {LoadFailure::unsupported, "samples of other than 8 bits"};
    case JERR_SOF_UNSUPPORTED: return {LoadFailure::unsupported, "lossless or hierarchical coding"};
    case JERR_ARITH_NOTIMPL:
    case JERR_NOT_COMPILED:
    case JERR_CONVERSION_NOTIMPL:
        return {LoadFailure::unsupported, "a coding or colour conversion this library lacks"};
    default: return {LoadFailure::corrupt};
    }
}

[[noreturn]] void decode_stop(DecodeJob* job, LoadFailure failure, const char* detail)
{
    job->failure = failure;
    job->detail = detail;
    std::longjmp(job->error.jump, 1);
}

// The header's size is known from the frame marker on, so a picture too big for the
// library itself still reports its size.
[[noreturn]] void decode_fail(j_common_ptr common)
{
    DecodeJob* job = job_of(common);
    job->width = static_cast<std::int32_t>(job->cinfo.image_width);
    job->height = static_cast<std::int32_t>(job->cinfo.image_height);
    Reason reason = reason_of_message(common->err->msg_code);
    if (common->err->msg_code == JERR_IMAGE_TOO_BIG && job->has_expected) {
        reason = {LoadFailure::wrong_size};
    }
    decode_stop(job, reason.failure, reason.detail);
}

// Level -1 is a warning (premature end of data, corrupt entropy data, bad markers):
// the library would carry on with made-up pixels, so the decode stops instead.
// Levels 0 and above are trace messages, ignored.
void decode_emit_message(j_common_ptr cinfo, int level)
{
    if (level < 0) {
        decode_fail(cinfo);
    }
}

// No text goes to stderr: the caller reports the failure.
void decode_output_message(j_common_ptr) {}

// Called before each chunk of input is consumed, and so once at least for every scan.
void decode_count_scans(j_common_ptr cinfo)
{
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > JPEG_SCANS_MAX) {
        decode_stop(job_of(cinfo), LoadFailure::corrupt, "too many scans");
    }
}

// The size first: a picture of the wrong size, or beyond the limits, is refused before
// the library takes memory for its coefficients or lines.
void decode_check_header(DecodeJob* job)
{
    const jpeg_decompress_struct& cinfo = job->cinfo;
    const std::int64_t width = cinfo.image_width;
    const std::int64_t height = cinfo.image_height;
    if (job->has_expected && (width != job->expected.width || height != job->expected.height)) {
        decode_stop(job, LoadFailure::wrong_size, nullptr);
    }
    if (width <= 0 || height <= 0 || width > JPEG_SIDE_MAX || height > JPEG_SIDE_MAX ||
        width * height > JPEG_PIXELS_MAX) {
        decode_stop(job, LoadFailure::unsupported,
                    "larger than 16384 pixels a side or 64 Mi pixels");
    }
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB: return;
    case JCS_CMYK: decode_stop(job, LoadFailure::unsupported, "CMYK colour");
    case JCS_YCCK: decode_stop(job, LoadFailure::unsupported, "YCCK colour");
    default: decode_stop(job, LoadFailure::unsupported, "an unknown colour space");
    }
}

// Reads every line straight into the pixel block, then clears bits 24-31 (the library
// fills the X byte with 0xFF; a Pixel is 0x00RRGGBB).
void decode_lines(DecodeJob* job)
{
    jpeg_decompress_struct* cinfo = &job->cinfo;
    const std::size_t width = cinfo->output_width;
    const std::size_t height = cinfo->output_height;
    job->pixels = static_cast<Pixel*>(std::malloc(width * height * sizeof(Pixel)));
    if (job->pixels == nullptr) {
        decode_stop(job, LoadFailure::out_of_memory, nullptr);
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        Pixel* line = job->pixels + std::size_t{cinfo->output_scanline} * width;
        JSAMPROW row = reinterpret_cast<JSAMPROW>(line);
        // A memory source never suspends, so 0 lines would mean no progress at all.
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) {
            decode_stop(job, LoadFailure::corrupt, nullptr);
        }
        for (std::size_t x = 0; x < width; ++x) {
            line[x] &= 0x00FFFFFFu;
        }
    }
}

// true with job->pixels holding the picture; false with job->pixels null and the reason
// in job->failure. The decompressor is destroyed either way.
bool decode_run(DecodeJob* job, const std::uint8_t* bytes, std::size_t size)
{
    jpeg_decompress_struct* cinfo = &job->cinfo;
    if (setjmp(job->error.jump) != 0) {
        jpeg_destroy_decompress(cinfo);
        std::free(job->pixels);
        job->pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(cinfo);
    cinfo->progress = &job->progress;
    jpeg_mem_src(cinfo, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    job->width = static_cast<std::int32_t>(cinfo->image_width);
    job->height = static_cast<std::int32_t>(cinfo->image_height);
    decode_check_header(job);
    // The library's defaults, stated: the accurate integer DCT and fancy (smooth) chroma
    // upsampling give the same pixels on every machine and SIMD path.
    cinfo->out_color_space = DECODE_OUT_SPACE;
    cinfo->dct_method = JDCT_ISLOW;
    cinfo->do_fancy_upsampling = TRUE;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 4 || cinfo->output_width != cinfo->image_width ||
        cinfo->output_height != cinfo->image_height) {
        decode_stop(job, LoadFailure::unsupported, "an output the decoder cannot give");
    }
    decode_lines(job);
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

}  // namespace

DecodedPicture jpeg_decode(const std::uint8_t* bytes, std::size_t size,
                           std::optional<PictureSize> expected)
{
    DecodedPicture result;
    LoadError& error = result.error;
    if (expected) {
        error.want_width = expected->width;
        error.want_height = expected->height;
        error.role = expected->role;
    }
    if (bytes == nullptr || size == 0) {
        error.failure = LoadFailure::not_jpeg;
        error.detail = "an empty file";
        return result;
    }
    // Zeroed first: the library may report an error before it has set up the record.
    MallocPtr<DecodeJob> job(static_cast<DecodeJob*>(std::calloc(1, sizeof(DecodeJob))));
    if (job == nullptr) {
        error.failure = LoadFailure::out_of_memory;
        return result;
    }
    job->cinfo.err = jpeg_std_error(&job->error.mgr);
    job->error.mgr.error_exit = decode_fail;
    job->error.mgr.emit_message = decode_emit_message;
    job->error.mgr.output_message = decode_output_message;
    job->cinfo.client_data = job.get();
    job->progress.progress_monitor = decode_count_scans;
    job->has_expected = expected.has_value();
    if (expected) {
        job->expected = *expected;
    }
    if (decode_run(job.get(), bytes, size)) {
        result.pixels.reset(job->pixels);
        result.width = job->width;
        result.height = job->height;
    } else {
        error.failure = job->failure;
        error.detail = job->detail;
        error.width = job->width;
        error.height = job->height;
    }
    return result;
}
