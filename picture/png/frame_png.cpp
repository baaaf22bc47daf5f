// PNG output over libpng: the surface pixels expanded back to 8 bits a channel, a
// picture to look at, compressed into memory so that any thread can encode one.
#include <png.h>

#include <cerrno>
#include <new>

#include "picture/png/frame_png.h"
#include "picture/png/frame_png_rows.h"

namespace {

// libpng's own reports, which it would otherwise print by itself, kept for the caller to
// say as its own: the error, with errno as the failure left it, and the first warning.
// Fixed buffers, one set a thread: a report may come when memory is out.
thread_local char png_error_text[256];
thread_local int png_error_errno = 0;
thread_local char png_warning_text[256];

void keep_png_error(png_structp png, png_const_charp message)
{
    png_error_errno = errno;
    std::snprintf(png_error_text, sizeof png_error_text, "%s", message);
    png_longjmp(png, 1);
}

void keep_png_warning(png_structp, png_const_charp message)
{
    if (png_warning_text[0] == '\0') {
        std::snprintf(png_warning_text, sizeof png_warning_text, "%s", message);
    }
}

// Appends libpng's output to the vector. No exception may cross libpng's C frames, so a
// failed allocation becomes libpng's error, raised once the exception is over.
void append_png_data(png_structp png, png_bytep data, png_size_t size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool appended = true;
    try {
        out->insert(out->end(), data, data + size);
    } catch (const std::bad_alloc&) {
        appended = false;
    }
    if (!appended) {
        errno = ENOMEM;
        png_error(png, "out of memory");
    }
}

void flush_nothing(png_structp) {}

// libpng reports errors through longjmp; this function holds no C++ objects with
// destructors between setjmp and the calls that may jump.
bool write_png(std::vector<std::uint8_t>* out, const std::uint8_t* rgb_rows, int width, int height,
               int level)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, keep_png_error, keep_png_warning);
    if (!png) {
        png_error_errno = ENOMEM;
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        png_error_errno = ENOMEM;
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append_png_data, flush_nothing);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, rgb_rows + static_cast<std::size_t>(y) * width * 3);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool frame_png_supported() { return true; }

bool frame_png_encode(const std::vector<std::uint8_t>& surface, int width, int height,
                      std::uint32_t depth, int level, std::vector<std::uint8_t>* png)
{
    const std::vector<std::uint8_t> rgb = frame_png_rgb_rows(surface, width, height, depth);
    png->clear();
    png_error_text[0] = '\0';
    png_error_errno = 0;
    png_warning_text[0] = '\0';
    if (write_png(png, rgb.data(), width, height, level)) return true;
    // A failed allocation is told by the system's reason, not libpng's.
    if (png_error_errno == ENOMEM) png_error_text[0] = '\0';
    errno = png_error_errno;
    return false;
}

bool frame_png_write(std::FILE* f, const std::vector<std::uint8_t>& surface, int width, int height,
                     std::uint32_t depth)
{
    std::vector<std::uint8_t> png;
    if (!frame_png_encode(surface, width, height, depth, FRAME_PNG_LEVEL_DEFAULT, &png)) {
        return false;
    }
    return std::fwrite(png.data(), 1, png.size(), f) == png.size();
}

const char* frame_png_error() { return png_error_text; }

const char* frame_png_warning() { return png_warning_text; }
