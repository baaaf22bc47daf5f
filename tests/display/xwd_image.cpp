// Reading X window dumps: a header of 25 big-endian 32-bit fields, the window name, the
// colour map (12 bytes an entry), then the lines of the picture, bytes_per_line apart.
#include "xwd_image.h"

#include <cstdio>

namespace {

// Runs xwd through a pipe, gathers its whole output in memory and turns it into rows of pixel
// values. xwd_capture hands the bytes to xwd_parse, which checks the header and layout before it
// reads a pixel. When the layout check fails, the image's size and depth fields are already
// overwritten but its pixels are not.
constexpr std::size_t HEADER_FIELDS = 25;
constexpr std::size_t COLOR_ENTRY_BYTES = 12;

std::uint32_t big_endian(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

std::uint32_t pixel_at(const std::uint8_t* p, int bytes, bool lsb_first)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // The bytes 0x34 0x12 give 0x1234 with the least significant byte first, and 0x3412
        // otherwise.
        const int shift = lsb_first ? 8 * i : 8 * (bytes - 1 - i);
        value |= static_cast<std::uint32_t>(p[i]) << shift;
    }
    return value;
}

}  // namespace

int xwd_parse(const std::vector<std::uint8_t>& file, XwdImage* image, std::string* error)
{
    if (file.size() < HEADER_FIELDS * 4) {
        *error = "xwd: file too short";
        return 0;
    }
    std::uint32_t h[HEADER_FIELDS];
    for (std::size_t i = 0; i < HEADER_FIELDS; ++i) {
        h[i] = big_endian(file.data() + 4 * i);
    }
    // header_size, file_version, pixmap_format (2: Z), depth, width, height, ...
    if (h[1] != 7 || h[2] != 2) {
        *error = "xwd: not a version 7 Z-format dump";
        return 0;
    }
    image->depth = static_cast<int>(h[3]);
    image->width = static_cast<int>(h[4]);
    image->height = static_cast<int>(h[5]);
    // The dump's byte order applies to the pixels; the header fields are read as big-endian either
    // way.
    const bool lsb_first = h[7] == 0;
    image->bits_per_pixel = static_cast<int>(h[11]);
    const std::size_t bytes_per_line = h[12];
    const std::size_t colors = h[19];
    const int bytes = image->bits_per_pixel / 8;
    // The header size counts the window name too: a header of 113 bytes and 256 colours put the
    // first pixel at 113 + 256 * 12 = 3185.
    const std::size_t data = h[0] + colors * COLOR_ENTRY_BYTES;
    // The pixel loop has no bounds checks of its own and relies on this one: the file must hold
    // all lines, and a line all its pixels.
    if (bytes < 2 || bytes > 4 || data + bytes_per_line * h[5] > file.size() ||
        bytes_per_line < h[4] * static_cast<std::size_t>(bytes)) {
        *error = "xwd: unexpected layout";
        return 0;
    }
    image->pixels.resize(static_cast<std::size_t>(image->width) * image->height);
    for (int y = 0; y < image->height; ++y) {
        // Steps by bytes_per_line, since lines may be padded beyond width * bytes.
        const std::uint8_t* line = file.data() + data + bytes_per_line * y;
        for (int x = 0; x < image->width; ++x) {
            image->pixels[static_cast<std::size_t>(y) * image->width + x] =
                pixel_at(line + x * bytes, bytes, lsb_first);
        }
    }
    return 1;
}

int xwd_capture(const std::string& target, XwdImage* image, std::string* error)
{
    // popen runs a shell, which resolves the quotes around a window title in target.
    const std::string command = "xwd -silent " + target;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        *error = "xwd: cannot run";
        return 0;
    }
    std::vector<std::uint8_t> file;
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        file.insert(file.end(), chunk, chunk + got);
    }
    // The exit status is known only after the output is read to its end; a failed run's bytes are
    // dropped unparsed.
    if (pclose(pipe) != 0) {
        *error = "xwd: failed";
        return 0;
    }
    return xwd_parse(file, image, error);
}
