// Raw and PNG output of demo-render, written atomically: into a file that takes its name
// only when it is complete. That file's life, signals included, is in temp_file.cpp; the
// PNG encoding in frame_png.cpp.
#include "tools/frame_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "display/convert/convert.h"
#include "picture/file/temp_file.h"
#include "picture/png/frame_png.h"

namespace {

bool ends_with(const std::string& s, const char* tail)
{
    const std::size_t n = std::strlen(tail);
    return s.size() > n && s.compare(s.size() - n, n, tail) == 0;
}

bool write_raw(std::FILE* f, const std::vector<std::uint8_t>& surface)
{
    return std::fwrite(surface.data(), 1, surface.size(), f) == surface.size();
}

// One line for a failed write: "demo-render: WHAT PATH: REASON", reason errno's unless
// given; running out of memory is said as such.
void say_failure(const char* what, const std::string& path, const char* reason)
{
    if (reason == nullptr && errno == ENOMEM) {
        std::fputs("demo-render: out of memory\n", stderr);
        return;
    }
    std::fprintf(stderr, "demo-render: %s %s: %s\n", what, path.c_str(),
                 reason != nullptr ? reason : std::strerror(errno));
}

}  // namespace

int frame_file_kind(const std::string& path, FrameFileKind* kind)
{
    if (ends_with(path, ".raw")) {
        *kind = FrameFileKind::raw;
        return 1;
    }
    if (ends_with(path, ".png") && frame_png_supported()) {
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
    std::FILE* f = temp_file_create(path);
    if (f == nullptr) {
        say_failure("cannot create a file beside", path, nullptr);
        return 0;
    }
    // Whatever ends this write, a thrown bad_alloc included, the pending file goes.
    struct Pending {
        ~Pending() { temp_file_discard(); }
    } pending;
    const char* encoder_error = "";
    bool ok = true;
    if (kind == FrameFileKind::raw) ok = write_raw(f, surface);
    if (kind == FrameFileKind::png) {
        ok = frame_png_write(f, surface, width, height, depth);
        encoder_error = ok ? "" : frame_png_error();
    }
    if (ok) ok = temp_file_commit(path) == 0;
    if (!ok) {
        say_failure("cannot write", path, encoder_error[0] != '\0' ? encoder_error : nullptr);
        return 0;
    }
    // A warning of the encoder is worth a line only when the picture was written all the
    // same; after a failure the line above says why, once.
    if (kind == FrameFileKind::png && frame_png_warning()[0] != '\0') {
        std::fprintf(stderr, "demo-render: PNG encoder: %s\n", frame_png_warning());
    }
    return 1;
}
