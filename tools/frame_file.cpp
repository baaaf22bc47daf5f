// Raw and PNG output of demo-render, written atomically (temporary file, then rename).
// The temporary file's life, signals included, is in temp_file.cpp; the PNG encoding in
// frame_png.cpp.
#include "tools/frame_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "display/convert.h"
#include "tools/frame_png.h"
#include "tools/temp_file.h"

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
    if (ok && kind == FrameFileKind::png)
        ok = frame_png_write(f.get(), surface, width, height, depth);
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
