// Raw and PNG output of demo-render, written atomically: into a file that takes its name
// only when it is complete. That file's life, signals included, is in temp_file.cpp; the
// PNG encoding in frame_png.cpp.
#include "tools/frame_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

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

EncodedFrame frame_file_encode(FrameFileKind kind, std::vector<std::uint8_t> surface, int width,
                               int height, std::uint32_t depth, int png_level)
{
    EncodedFrame frame;
    if (kind == FrameFileKind::raw) {
        frame.bytes = std::move(surface);
        return frame;
    }
    if (!frame_png_encode(surface, width, height, depth, png_level, &frame.bytes)) {
        frame.failed = true;
        frame.error_number = errno;
        frame.reason = frame_png_error();
        frame.bytes.clear();
        return frame;
    }
    frame.warning = frame_png_warning();
    return frame;
}

int frame_file_write(const std::string& path, const EncodedFrame& frame)
{
    if (frame.failed) {
        errno = frame.error_number;
        say_failure("cannot write", path, frame.reason.empty() ? nullptr : frame.reason.c_str());
        return 0;
    }
    std::FILE* f = temp_file_create(path);
    if (f == nullptr) {
        say_failure("cannot create a file beside", path, nullptr);
        return 0;
    }
    // Whatever ends this write, a thrown bad_alloc included, the pending file goes.
    struct Pending {
        ~Pending() { temp_file_discard(); }
    } pending;
    const bool written = write_raw(f, frame.bytes);
    if (!written || temp_file_commit(path) != 0) {
        say_failure("cannot write", path, nullptr);
        return 0;
    }
    // A warning of the encoder is worth a line only when the picture was written all the
    // same; after a failure the line above says why, once.
    if (!frame.warning.empty()) {
        std::fprintf(stderr, "demo-render: PNG encoder: %s\n", frame.warning.c_str());
    }
    return 1;
}
