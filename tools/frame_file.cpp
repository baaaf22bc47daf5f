// Raw and PNG output of demo-render, written atomically (temporary file, then rename).
// The temporary file's life, signals included, is in temp_file.cpp.
#include "tools/frame_file.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "display/convert.h"
#include "tools/temp_file.h"

namespace {

bool ends_with(const std::string& s, const char* tail)
{
    const std::size_t n = std::strlen(tail);
    return s.size() > n && s.compare(s.size() - n, n, tail) == 0;
}

// A surface pixel back to 8 bits a channel: the kept top bits are repeated into the
// dropped low bits, so white stays 255 and the banding of 16 bits shows.
void expand_pixel(const std::uint8_t* p, std::uint32_t depth, std::uint8_t rgb[3])
{
    if (depth == 32 || depth == 24) {
        rgb[0] = p[2];
        rgb[1] = p[1];
        rgb[2] = p[0];
        return;
    }
    const std::uint32_t w = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
    const bool is565 = depth == 16;
    const std::uint32_t r5 = (w >> (is565 ? 11 : 10)) & 31;
    const std::uint32_t g = is565 ? (w >> 5) & 63 : (w >> 5) & 31;
    const std::uint32_t b5 = w & 31;
    rgb[0] = static_cast<std::uint8_t>((r5 << 3) | (r5 >> 2));
    rgb[1] = static_cast<std::uint8_t>(is565 ? (g << 2) | (g >> 4) : (g << 3) | (g >> 2));
    rgb[2] = static_cast<std::uint8_t>((b5 << 3) | (b5 >> 2));
}

bool write_raw(std::FILE* f, const std::vector<std::uint8_t>& surface)
{
    return std::fwrite(surface.data(), 1, surface.size(), f) == surface.size();
}

// libpng reports errors through longjmp; this function holds no C++ objects with
// destructors between setjmp and the calls that may jump.
bool write_png(std::FILE* f, const std::uint8_t* rgb_rows, int width, int height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f);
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

std::vector<std::uint8_t> expand_rows(const std::vector<std::uint8_t>& surface, int width,
                                      int height, std::uint32_t depth)
{
    const std::uint32_t bpp = converter_bytes_per_pixel(depth);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        expand_pixel(&surface[i * bpp], depth, &rgb[i * 3]);
    }
    return rgb;
}

}  // namespace

int frame_file_kind(const std::string& path, FrameFileKind* kind)
{
    if (ends_with(path, ".raw")) {
        *kind = FrameFileKind::raw;
        return 1;
    }
    if (ends_with(path, ".png")) {
        *kind = FrameFileKind::png;
        return 1;
    }
    return 0;
}

std::vector<std::uint8_t> frame_surface_bytes(const Pixel* frame, int width, int height,
                                              std::uint32_t depth, LineConverter convert)
{
    const std::uint32_t bpp = converter_bytes_per_pixel(depth);
    std::vector<std::uint8_t> surface(static_cast<std::size_t>(width) * height * bpp);
    const std::uint32_t line_bytes = static_cast<std::uint32_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        convert(&surface[static_cast<std::size_t>(y) * width * bpp],
                frame + static_cast<std::size_t>(y) * width, line_bytes);
    }
    return surface;
}

int frame_file_write(const std::string& path, FrameFileKind kind,
                     const std::vector<std::uint8_t>& surface, int width, int height,
                     std::uint32_t depth)
{
    const int fd = temp_file_create(path);
    if (fd < 0) {
        std::fprintf(stderr, "demo-render: cannot create a file beside %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return 0;
    }
    // Whatever ends this write, a thrown bad_alloc included, the temporary file goes.
    struct Pending {
        ~Pending() { temp_file_discard(); }
    } pending;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(fdopen(fd, "wb"), std::fclose);
    if (f == nullptr) close(fd);
    bool ok = f != nullptr;
    if (ok && kind == FrameFileKind::raw) ok = write_raw(f.get(), surface);
    if (ok && kind == FrameFileKind::png) {
        const std::vector<std::uint8_t> rgb = expand_rows(surface, width, height, depth);
        ok = write_png(f.get(), rgb.data(), width, height);
    }
    if (f != nullptr) ok = (std::fclose(f.release()) == 0) && ok;
    if (ok) ok = temp_file_commit(path) == 0;
    if (!ok) {
        if (errno == ENOMEM) {
            std::fputs("demo-render: out of memory\n", stderr);
        } else {
            std::fprintf(stderr, "demo-render: cannot write %s: %s\n", path.c_str(),
                         std::strerror(errno));
        }
        return 0;
    }
    return 1;
}
