// F12's screenshot: the 32-bit frame as an 8-bit RGB PNG, written into a pending file of
// the target folder and linked to the first free name, so that a picture already there
// is never written over and a half-written one is never seen.
#include "app/frame_shot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/frame/frame_kernels.h"
#include "picture/file/temp_file.h"
#include "picture/png/frame_png.h"

namespace {

// Tries demo-T.png, demo-T-2.png, ... this many names before giving up.
constexpr int NAME_TRIES = 1000;

#ifdef _WIN32
constexpr char SEPARATOR[] = "\\";
#else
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

// Names the complete pending file with the first free name; *path is the name given,
// or the last one tried.
bool commit_free_name(const std::string& folder, std::uint32_t ticks, std::string* path)
{
    for (int attempt = 1; attempt <= NAME_TRIES; ++attempt) {
        *path = name_for(folder, ticks, attempt);
        if (temp_file_commit_new(*path) == 0) return true;
        if (errno != EEXIST) return false;
    }
    temp_file_discard();
    return false;
}

}  // namespace

std::vector<std::uint8_t> frame_shot_draw(Grid* grid, const Pictures& pictures, std::uint32_t ticks)
{
    std::vector<Pixel> frame(FRAME_PIXELS);
    frame_draw(frame.data(), grid, pictures, ticks);
    // The frame's words as a 32-bit surface holds them, through the display's own
    // converter: the frame has no gap between lines, so one call takes it whole.
    const std::uint32_t byte_count = static_cast<std::uint32_t>(frame.size()) * 4u;
    std::vector<std::uint8_t> bytes(byte_count);
    kernels_converter(active_kernels(), 32)(bytes.data(), frame.data(), byte_count);
    return bytes;
}

std::string frame_shot_write(const std::vector<std::uint8_t>& bytes, std::uint32_t ticks,
                             const std::string& folder, std::string* error)
{
    if (!frame_png_supported()) {
        *error = "this build cannot write PNG pictures";
        return "";
    }
    std::string path = name_for(folder, ticks, 1);
    std::FILE* f = temp_file_create(path);
    if (f == nullptr) {
        *error = "cannot create " + path + ": " + std::strerror(errno);
        return "";
    }
    const bool written = frame_png_write(f, bytes, FRAME_WIDTH, FRAME_HEIGHT, 32);
    const int write_errno = errno;
    if (!written) {
        temp_file_discard();
        *error = "cannot write " + path + ": " + std::strerror(write_errno);
        return "";
    }
    if (!commit_free_name(folder, ticks, &path)) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return "";
    }
    return path;
}
