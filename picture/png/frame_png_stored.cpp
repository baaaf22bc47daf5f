// PNG output for builds without libpng (the Windows programs): the same 8-bit RGB
// picture, its image data in stored (uncompressed) deflate blocks, which every PNG
// reader takes. A 320x240 frame is 231 KB this way, about twice what libpng makes; the
// level is not used.
#include <array>
#include <cstring>

#include "picture/png/frame_png.h"
#include "picture/png/frame_png_rows.h"

namespace {

// A stored deflate block holds at most this many bytes.
constexpr std::size_t STORED_MAX = 65535;

using Bytes = std::vector<std::uint8_t>;

std::array<std::uint32_t, 256> crc_table()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size)
{
    static const std::array<std::uint32_t, 256> table = crc_table();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const Bytes& data)
{
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void put_u32_be(Bytes* out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out->push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(Bytes* out, const char type[4], const Bytes& data)
{
    put_u32_be(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data.begin(), data.end());
    put_u32_be(out, crc32(out->data() + start, out->size() - start));
}

// The rows with filter type 0 (none) before each, as a zlib stream of stored blocks.
Bytes zlib_stored(const Bytes& raw)
{
    Bytes z{0x78, 0x01};  // deflate, 32 KB window, no dictionary; 0x7801 is a multiple of 31
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(STORED_MAX, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        const std::uint16_t len = static_cast<std::uint16_t>(n);
        const std::uint16_t nlen = static_cast<std::uint16_t>(~len);
        for (const std::uint16_t v : {len, nlen}) {
            z.push_back(static_cast<std::uint8_t>(v));
            z.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    put_u32_be(&z, adler32(raw));
    return z;
}

}  // namespace

bool frame_png_supported() { return true; }

bool frame_png_encode(const std::vector<std::uint8_t>& surface, int width, int height,
                      std::uint32_t depth, int, std::vector<std::uint8_t>* png)
{
    const Bytes rgb = frame_png_rgb_rows(surface, width, height, depth);
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    Bytes filtered;
    filtered.reserve((row + 1) * height);
    for (int y = 0; y < height; ++y) {
        filtered.push_back(0);
        const auto start = rgb.begin() + static_cast<std::ptrdiff_t>(row * y);
        filtered.insert(filtered.end(), start, start + static_cast<std::ptrdiff_t>(row));
    }
    Bytes header;
    put_u32_be(&header, static_cast<std::uint32_t>(width));
    put_u32_be(&header, static_cast<std::uint32_t>(height));
    header.insert(header.end(),
                  {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace
    *png = Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", zlib_stored(filtered));
    put_chunk(png, "IEND", Bytes{});
    return true;
}

bool frame_png_write(std::FILE* f, const std::vector<std::uint8_t>& surface, int width, int height,
                     std::uint32_t depth)
{
    Bytes png;
    frame_png_encode(surface, width, height, depth, FRAME_PNG_LEVEL_DEFAULT, &png);
    return std::fwrite(png.data(), 1, png.size(), f) == png.size();
}

// This encoder fails only where the stream does, which errno tells, and never warns.
const char* frame_png_error() { return ""; }

const char* frame_png_warning() { return ""; }
