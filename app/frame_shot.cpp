// F12's screenshot: the 32-bit frame as an 8-bit RGB PNG, created exclusively so that a
// picture already there is never written over.
#include "app/frame_shot.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "app/frame/frame_kernels.h"
#include "picture/png/frame_png.h"

namespace {

// Tries demo-T.png, demo-T-2.png, ... this many names before giving up.
constexpr int NAME_TRIES = 1000;

#ifdef _WIN32
constexpr int CREATE_FLAGS = O_WRONLY | O_CREAT | O_EXCL | O_BINARY;
constexpr char SEPARATOR[] = "\\";
#else
constexpr int CREATE_FLAGS = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
constexpr char SEPARATOR[] = "/";
#endif

std::string name_for(const std::string& folder, std::uint32_t ticks, int attempt)
{
    char leaf[48];
    if (attempt == 1) {
        std::snprintf(leaf, sizeof leaf, "demo-%u.png", static_cast<unsigned>(ticks));
    } else {
        std::snprintf(leaf, sizeof leaf, "demo-%u-%d.png", static_cast<unsigned>(ticks), attempt);
    }
    if (folder.empty()) return leaf;
    const char last = folder.back();
    return folder + (last == '/' || last == '\\' ? "" : SEPARATOR) + leaf;
}

// The frame's words as a 32-bit surface holds them, through the display's own converter:
// the frame has no gap between lines, so one call takes it whole.
std::vector<std::uint8_t> surface_bytes(const std::vector<Pixel>& frame)
{
    const std::uint32_t byte_count = static_cast<std::uint32_t>(frame.size()) * 4u;
    std::vector<std::uint8_t> bytes(byte_count);
    kernels_converter(active_kernels(), 32)(bytes.data(), frame.data(), byte_count);
    return bytes;
}

// Creates the first free name; the descriptor, or -1 with *path the last name tried.
int create_free_name(const std::string& folder, std::uint32_t ticks, std::string* path)
{
    for (int attempt = 1; attempt <= NAME_TRIES; ++attempt) {
        *path = name_for(folder, ticks, attempt);
        const int fd = open(path->c_str(), CREATE_FLAGS, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::string frame_shot_save(Grid* grid, const Pictures& pictures, std::uint32_t ticks,
                            const std::string& folder, std::string* error)
{
    if (!frame_png_supported()) {
        *error = "this build cannot write PNG pictures";
        return "";
    }
    std::vector<Pixel> frame(FRAME_PIXELS);
    frame_draw(frame.data(), grid, pictures, ticks);
    const std::vector<std::uint8_t> bytes = surface_bytes(frame);
    std::string path;
    const int fd = create_free_name(folder, ticks, &path);
    if (fd < 0) {
        *error = "cannot create " + path + ": " + std::strerror(errno);
        return "";
    }
    std::FILE* f = fdopen(fd, "wb");
    if (f == nullptr) close(fd);
    bool ok = f != nullptr && frame_png_write(f, bytes, FRAME_WIDTH, FRAME_HEIGHT, 32);
    const int saved_errno = errno;
    if (f != nullptr) ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::remove(path.c_str());
        *error = "cannot write " + path + ": " + std::strerror(saved_errno);
        return "";
    }
    return path;
}
