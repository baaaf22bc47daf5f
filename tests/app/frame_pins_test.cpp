// The frame pinned by its digests: the frames that data/'s pictures give at eight clock
// values, in each depth a surface takes, held against digests written down once. The
// other whole-frame tests compare one path or build with another of the same code; this
// one fails when the frame itself changes, in every path a build has (scalar, SSE2, AVX2,
// aarch64), and names the first pixel, or else the first row, that differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/frame/frame.h"
#include "app/frame/frame_kernels.h"
#include "app/frame/pictures.h"
#include "display/convert/convert.h"

namespace {

// 64-bit FNV-1a: a digest that a few lines give on every target alike.
std::uint64_t fnv1a(const std::uint8_t* bytes, std::size_t count)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i < count; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    }
    return hash;
}

// A row's digest folded to 32 bits: enough to tell which row changed, not to pin it.
std::uint32_t row_digest(const std::uint8_t* row, std::size_t count)
{
    const std::uint64_t hash = fnv1a(row, count);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// The clock's first values, both ends of the crossfade (weight 253 at 1571, 0 at 4712),
// a day, and the top of the 32-bit range where the float time is coarsest.
constexpr std::uint32_t PINNED_TICKS[] = {0u,    1u,        1571u,       4712u,
                                          5000u, 86400000u, 2147483648u, 4294967295u};
constexpr std::uint32_t DEPTHS[] = {32, 24, 16, 15};

struct Pin {
    std::uint32_t ticks;
    std::uint32_t depth;
    std::uint64_t digest;  // fnv1a of the surface's lines, FRAME_WIDTH pixels each
};

// As DEMO_FRAME_PINS_OUT writes them (write_pins), one a line.
// clang-format off
const Pin PINS[] = {
    {0u, 32, 0xE09B551F69CBAA56ull},
    {0u, 24, 0x5251FE15EC72A69Eull},
    {0u, 16, 0xCD7FEF97476BC903ull},
    {0u, 15, 0x571C259E46103F6Bull},
    {1u, 32, 0x00DF29F5F985408Aull},
    {1u, 24, 0x252A819A7733AD62ull},
    {1u, 16, 0x0B0E026301CC2563ull},
    {1u, 15, 0xFE06C919A1A25DD3ull},
    {1571u, 32, 0x4701FE73192E6347ull},
    {1571u, 24, 0x7280F35D0BF74D49ull},
    {1571u, 16, 0x3F42FA8AD796F87Full},
    {1571u, 15, 0x121C1B4229978CCBull},
    {4712u, 32, 0x1F94B88C137F1B10ull},
    {4712u, 24, 0x5B7F5764C97346AEull},
    {4712u, 16, 0x8EE04F7D9A40E279ull},
    {4712u, 15, 0x8218A0B9A68AEE78ull},
    {5000u, 32, 0x83AC33B8C0C691CDull},
    {5000u, 24, 0xD165E46E008BE82Bull},
    {5000u, 16, 0xF2CF52E1EA117BA9ull},
    {5000u, 15, 0x8B9CB03EF8308530ull},
    {86400000u, 32, 0xEAFAA857FCDC0E6Dull},
    {86400000u, 24, 0x24503A79274F4AD9ull},
    {86400000u, 16, 0xA6F161591CC4A990ull},
    {86400000u, 15, 0x083B21A558FA6490ull},
    {2147483648u, 32, 0x5611CB2DED963198ull},
    {2147483648u, 24, 0xBBBAF896C1F38986ull},
    {2147483648u, 16, 0x8548174616462682ull},
    {2147483648u, 15, 0x126B4979CABEEE86ull},
    {4294967295u, 32, 0xF48977AD7D1C1ABBull},
    {4294967295u, 24, 0x7D678F8742526CFBull},
    {4294967295u, 16, 0xE3984C80B3571ADAull},
    {4294967295u, 15, 0xDD7B2969C3CAFF46ull},
};
// clang-format on

// The 32-bit frames' row digests, FRAME_HEIGHT for each of PINNED_TICKS in its order.
const std::uint32_t ROW_PINS[std::size(PINNED_TICKS)][FRAME_HEIGHT] = {
#include "tests/app/frame_pins_rows.inc"
};

struct LoadedPictures {
    Pictures pictures{};
    bool loaded = pictures_load(DEMO_DATA_DIR, &pictures) != 0;
    ~LoadedPictures()
    {
        std::free(pictures.texture);
        std::free(pictures.image);
        std::free(pictures.text);
    }
};

std::size_t line_bytes(std::uint32_t depth)
{
    return static_cast<std::size_t>(FRAME_WIDTH) * converter_bytes_per_pixel(depth);
}

// The frame's surface in depth as one way of drawing gives it, lines packed.
using Surface = std::vector<std::uint8_t>;

Surface draw_into(const Kernels& kernels, const Pictures& pictures, std::uint32_t ticks,
                  std::uint32_t depth)
{
    const std::size_t pitch = line_bytes(depth);
    Surface surface(pitch * FRAME_HEIGHT, 0xA5);
    std::vector<Pixel> scratch(FRAME_PIXELS);
    const GridPtr grid(grid_create(FRAME_WIDTH, FRAME_HEIGHT));
    const SurfaceLines lines{surface.data(), static_cast<std::ptrdiff_t>(pitch), depth};
    frame_draw_into(kernels, lines, scratch.data(), grid.get(), pictures, ticks);
    return surface;
}

// The 32-bit frame of the program's own dispatch, its Pixels written low byte first as a
// 32-bit surface holds them.
Surface draw_dispatched(const Pictures& pictures, std::uint32_t ticks)
{
    std::vector<Pixel> frame(FRAME_PIXELS);
    const GridPtr grid(grid_create(FRAME_WIDTH, FRAME_HEIGHT));
    frame_draw(frame.data(), grid.get(), pictures, ticks);
    Surface surface;
    for (const Pixel p : frame) {
        for (int shift = 0; shift < 32; shift += 8)
            surface.push_back(static_cast<std::uint8_t>(p >> shift));
    }
    return surface;
}

// A 32-bit surface in depth, as the surface formats are defined: B, G, R bytes; the top
// 5-6-5 or 5-5-5 bits of red, green and blue in a word stored low byte first.
Surface converted(const Surface& frame32, std::uint32_t depth)
{
    if (depth == 32) return frame32;
    Surface out;
    for (std::size_t i = 0; i < frame32.size(); i += 4) {
        const std::uint32_t b = frame32[i], g = frame32[i + 1], r = frame32[i + 2];
        if (depth == 24) {
            out.insert(out.end(), {frame32[i], frame32[i + 1], frame32[i + 2]});
            continue;
        }
        const std::uint32_t word = depth == 16 ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
                                               : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
        out.insert(out.end(),
                   {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)});
    }
    return out;
}

std::string hex(std::uint64_t value, int digits)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// The bytes of pixel index of a surface in depth, as one hexadecimal number.
std::string pixel_at(const Surface& surface, std::uint32_t depth, std::size_t index)
{
    const std::size_t size = converter_bytes_per_pixel(depth);
    std::uint64_t value = 0;
    for (std::size_t k = size; k-- > 0;) value = value << 8 | surface[index * size + k];
    return hex(value, static_cast<int>(2 * size));
}

// Where actual first differs from expected, which has the pinned digest.
std::string first_pixel(const Surface& expected, const Surface& actual, std::uint32_t depth,
                        const char* whose)
{
    const std::size_t size = converter_bytes_per_pixel(depth);
    for (std::size_t i = 0; i < expected.size() / size; ++i) {
        if (std::equal(expected.begin() + i * size, expected.begin() + (i + 1) * size,
                       actual.begin() + i * size)) {
            continue;
        }
        std::ostringstream out;
        out << "first differing pixel (" << i % FRAME_WIDTH << ", " << i / FRAME_WIDTH
            << "): expected " << pixel_at(expected, depth, i) << " (" << whose << "), actual "
            << pixel_at(actual, depth, i);
        return out.str();
    }
    return "no pixel differs";
}

// The first row of a 32-bit frame whose digest is not the pinned one.
std::string first_row(const Surface& frame32, std::size_t pin_index)
{
    const std::size_t pitch = line_bytes(32);
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        const std::uint32_t digest = row_digest(frame32.data() + y * pitch, pitch);
        if (digest != ROW_PINS[pin_index][y]) {
            return "first differing row " + std::to_string(y) + " (its digest " + hex(digest, 8) +
                   ", pinned " + hex(ROW_PINS[pin_index][y], 8) + ")";
        }
    }
    return "every row's digest is the pinned one";
}

std::size_t ticks_index(std::uint32_t ticks)
{
    std::size_t i = 0;
    while (PINNED_TICKS[i] != ticks) ++i;
    return i;
}

// Names the first difference of a surface that missed its pin. The scalar table's
// frame, the reference, gives the expected pixel when it meets the pin itself; when
// only its 32-bit frame does, that frame converted as the format says; when neither
// does, the code all paths share has changed, and the row digests tell the first row.
std::string locate(const Pictures& pictures, const Pin& pin, const Surface& actual)
{
    const Kernels& scalar = kernels_for(SimdLevel::scalar);
    const Surface reference = draw_into(scalar, pictures, pin.ticks, pin.depth);
    if (fnv1a(reference.data(), reference.size()) == pin.digest) {
        return first_pixel(reference, actual, pin.depth, "the scalar frame");
    }
    const Surface reference32 = draw_into(scalar, pictures, pin.ticks, 32);
    const Pin& pin32 = PINS[ticks_index(pin.ticks) * std::size(DEPTHS)];
    if (fnv1a(reference32.data(), reference32.size()) == pin32.digest) {
        return first_pixel(converted(reference32, pin.depth), actual, pin.depth,
                           "the scalar 32-bit frame converted");
    }
    return "the scalar frame misses its pin too; in its 32-bit frame the " +
           first_row(reference32, ticks_index(pin.ticks));
}

// With DEMO_FRAME_PINS_OUT=FILE set, the pins of this build are written to FILE and
// FILE.rows in the form of the two tables, for a frame that is meant to change.
void write_pins(const Pictures& pictures, const char* path)
{
    const Kernels& scalar = kernels_for(SimdLevel::scalar);
    std::ofstream pins(path), rows(std::string(path) + ".rows");
    for (const std::uint32_t ticks : PINNED_TICKS) {
        for (const std::uint32_t depth : DEPTHS) {
            const Surface s = draw_into(scalar, pictures, ticks, depth);
            pins << "    {" << ticks << "u, " << depth << ", " << hex(fnv1a(s.data(), s.size()), 16)
                 << "ull},\n";
        }
        const Surface frame32 = draw_into(scalar, pictures, ticks, 32);
        rows << "    {";
        for (int y = 0; y < FRAME_HEIGHT; ++y) {
            rows << (y % 6 == 0 ? "\n        " : " ")
                 << hex(row_digest(frame32.data() + y * line_bytes(32), line_bytes(32)), 8) << ",";
        }
        rows << "\n    },\n";
    }
}

// Every way this build draws the frame at a pin's clock value and depth: each table's
// surface, and for 32 bits the program's dispatched frame_draw, by name.
std::vector<std::pair<std::string, Surface>> every_path(const Pictures& pictures, const Pin& pin)
{
    std::vector<std::pair<std::string, Surface>> paths;
    for (const SimdLevel level : {SimdLevel::scalar, SimdLevel::sse2, SimdLevel::avx2}) {
        if (kernels_for(level).level != level) continue;
        paths.emplace_back(simd_name(level),
                           draw_into(kernels_for(level), pictures, pin.ticks, pin.depth));
    }
    if (pin.depth == 32) paths.emplace_back("frame_draw", draw_dispatched(pictures, pin.ticks));
    return paths;
}

TEST(FramePins, EveryPathDrawsThePinnedFrames)
{
    const LoadedPictures loaded;
    ASSERT_TRUE(loaded.loaded) << "the pictures in " << DEMO_DATA_DIR;
    ASSERT_EQ(std::size(PINS), std::size(PINNED_TICKS) * std::size(DEPTHS));
    if (const char* out = std::getenv("DEMO_FRAME_PINS_OUT")) write_pins(loaded.pictures, out);
    for (std::size_t i = 0; i < std::size(PINS); ++i) {
        const Pin& pin = PINS[i];
        // In the order the locating relies on: each clock value's depths 32, 24, 16, 15.
        ASSERT_EQ(pin.ticks, PINNED_TICKS[i / std::size(DEPTHS)]);
        ASSERT_EQ(pin.depth, DEPTHS[i % std::size(DEPTHS)]);
        std::string missed;
        const Surface* first_missed = nullptr;
        std::uint64_t first_digest = 0;
        const auto paths = every_path(loaded.pictures, pin);
        for (const auto& [name, surface] : paths) {
            const std::uint64_t digest = fnv1a(surface.data(), surface.size());
            if (digest == pin.digest) continue;
            missed += (missed.empty() ? "" : ", ") + name;
            if (first_missed == nullptr) {
                first_missed = &surface;
                first_digest = digest;
            }
        }
        if (first_missed == nullptr) continue;
        ADD_FAILURE() << "ticks " << pin.ticks << ", depth " << pin.depth << ": the frame of "
                      << missed << " has the digest " << hex(first_digest, 16) << ", pinned "
                      << hex(pin.digest, 16) << "; " << locate(loaded.pictures, pin, *first_missed);
    }
}

}  // namespace
