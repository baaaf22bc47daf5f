// demo-render: draws frames of the demo without a display, with the program's own
// schedule and code, into raw surface bytes or PNG pictures.
//
//   demo-render [--data DIR] --ticks T [--depth 32|24|16|15] --out FILE
//               [--count N --step MS] [--simd scalar|sse2|avx2]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/pictures.h"
#include "app/frame.h"
#include "common/kernels.h"
#include "display/convert.h"
#include "tools/frame_file.h"

namespace {

constexpr int EXIT_BAD_PICTURE = 1;
constexpr int EXIT_USAGE = 2;

const char USAGE[] =
    "usage: demo-render [--data DIR] --ticks T [--depth 32|24|16|15] --out FILE.raw|FILE.png "
    "[--count N --step MS] [--simd scalar|sse2|avx2]\n";

struct Options {
    std::string data_dir = "data";
    bool have_ticks = false;
    std::uint32_t ticks = 0;
    std::uint32_t depth = 32;
    std::string out;
    FrameFileKind kind = FrameFileKind::raw;
    std::uint32_t count = 1;
    std::uint32_t step = 40;
    std::optional<SimdLevel> simd;  // --simd, which wins over DEMO_SIMD
};

// A decimal count that fits 32 bits unsigned, digits only.
bool parse_u32(const char* text, std::uint32_t* value)
{
    if (!text || *text < '0' || *text > '9') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || v > 0xFFFFFFFFull) return false;
    *value = static_cast<std::uint32_t>(v);
    return true;
}

bool parse_option(Options& o, const std::string& name, const char* value)
{
    if (!value) return false;
    if (name == "--data") {
        o.data_dir = value;
        return !o.data_dir.empty();
    }
    if (name == "--ticks") return o.have_ticks = parse_u32(value, &o.ticks);
    if (name == "--depth") {
        return parse_u32(value, &o.depth) && converter_bytes_per_pixel(o.depth) != 0;
    }
    if (name == "--out") {
        o.out = value;
        return frame_file_kind(o.out, &o.kind);
    }
    if (name == "--count") return parse_u32(value, &o.count) && o.count >= 1;
    if (name == "--step") return parse_u32(value, &o.step);
    if (name == "--simd") return (o.simd = simd_parse(value)).has_value();
    return false;
}

bool parse_options(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; i += 2) {
        if (!parse_option(o, argv[i], i + 1 < argc ? argv[i + 1] : nullptr)) return false;
    }
    return o.have_ticks && !o.out.empty();
}

// With --count above 1 the frame number goes before the extension: out-0003.png.
std::string numbered_path(const Options& o, std::uint32_t index)
{
    if (o.count == 1) return o.out;
    char number[16];
    std::snprintf(number, sizeof number, "-%04u", index);
    const std::size_t dot = o.out.size() - 4;
    return o.out.substr(0, dot) + number + o.out.substr(dot);
}

int render_frames(const Options& o, const Kernels& kernels, const Pictures& pictures)
{
    Grid* grid = grid_create(FRAME_WIDTH, FRAME_HEIGHT);
    if (!grid) {
        std::fprintf(stderr, "demo-render: out of memory\n");
        return EXIT_FAILURE;
    }
    std::vector<Pixel> frame(FRAME_PIXELS);
    int status = EXIT_SUCCESS;
    for (std::uint32_t k = 0; k < o.count && status == EXIT_SUCCESS; ++k) {
        const std::uint32_t ticks = o.ticks + k * o.step;  // wraps like the clock
        frame_draw_with(kernels, frame.data(), grid, pictures, ticks);
        const std::vector<std::uint8_t> surface = frame_surface_bytes(
            frame.data(), FRAME_WIDTH, FRAME_HEIGHT, o.depth, kernels_converter(kernels, o.depth));
        if (!frame_file_write(numbered_path(o, k), o.kind, surface, FRAME_WIDTH, FRAME_HEIGHT,
                              o.depth)) {
            status = EXIT_FAILURE;
        }
    }
    grid_free(grid);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parse_options(argc, argv, o)) {
        std::fputs(USAGE, stderr);
        return EXIT_USAGE;
    }
    // An explicit --simd that this build or processor cannot run is refused rather than
    // quietly drawn with a lower level.
    if (o.simd && kernels_for(*o.simd).level != *o.simd) {
        std::fprintf(stderr, "demo-render: this build cannot run %s code on this processor\n",
                     simd_name(*o.simd));
        return EXIT_USAGE;
    }
    const Kernels& kernels = o.simd ? kernels_for(*o.simd) : active_kernels();
    Pictures pictures{};
    int status = EXIT_BAD_PICTURE;
    const LoadError picture_error = pictures_load_checked(o.data_dir.c_str(), &pictures);
    if (picture_error.failed()) {
        std::fprintf(stderr, "demo-render: %s\n", load_error_line(picture_error).c_str());
        std::fputs("could not load texture\n", stderr);
    } else {
        status = render_frames(o, kernels, pictures);
    }
    std::free(pictures.texture);
    std::free(pictures.image);
    std::free(pictures.text);
    return status;
}
