// demo-render: draws frames of the demo without a display, with the program's own
// schedule and code, into raw surface bytes or PNG pictures.
//
//   demo-render [--data DIR] --ticks T [--depth 32|24|16|15] --out FILE
//               [--count N --step MS] [--simd scalar|sse2|avx2] [--help]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/pictures.h"
#include "common/kernels.h"
#include "display/convert.h"
#include "tools/frame_file.h"
#include "tools/render_options.h"
#include "tools/temp_file.h"

namespace {

constexpr int EXIT_BAD_PICTURE = 1;
constexpr int EXIT_USAGE = 2;

// The pictures, given back however the program ends.
struct OwnedPictures {
    Pictures pictures{};
    OwnedPictures() = default;
    OwnedPictures(const OwnedPictures&) = delete;
    OwnedPictures& operator=(const OwnedPictures&) = delete;
    ~OwnedPictures()
    {
        std::free(pictures.texture);
        std::free(pictures.image);
        std::free(pictures.text);
    }
};

// With --count above 1 the frame number goes before the extension: out-0003.png, with
// five digits where the count needs them, so the names sort in frame order.
std::string numbered_path(const RenderOptions& o, std::uint32_t index)
{
    if (o.count == 1) return o.out;
    char number[16];
    std::snprintf(number, sizeof number, "-%0*u", o.count > 10000 ? 5 : 4, index);
    const std::size_t dot = o.out.size() - 4;
    return o.out.substr(0, dot) + number + o.out.substr(dot);
}

int render_frames(const RenderOptions& o, const Kernels& kernels, const Pictures& pictures)
{
    const GridPtr grid(grid_create(FRAME_WIDTH, FRAME_HEIGHT));
    if (!grid) {
        std::fprintf(stderr, "demo-render: out of memory\n");
        return EXIT_FAILURE;
    }
    // The surface a display of this depth would lock, exactly FRAME_WIDTH pixels a line,
    // drawn through the same path as the demo's presents.
    const std::uint32_t bytes_per_pixel = converter_bytes_per_pixel(o.depth);
    std::vector<std::uint8_t> surface(static_cast<std::size_t>(FRAME_PIXELS) * bytes_per_pixel);
    const SurfaceLines lines{surface.data(),
                             static_cast<std::ptrdiff_t>(FRAME_WIDTH) * bytes_per_pixel, o.depth};
    std::vector<Pixel> scratch(FRAME_PIXELS);
    int status = EXIT_SUCCESS;
    for (std::uint32_t k = 0; k < o.count && status == EXIT_SUCCESS; ++k) {
        const std::uint32_t ticks = o.ticks + k * o.step;  // wraps like the clock
        frame_draw_into(kernels, lines, scratch.data(), grid.get(), pictures, ticks);
        if (!frame_file_write(numbered_path(o, k), o.kind, surface, FRAME_WIDTH, FRAME_HEIGHT,
                              o.depth)) {
            status = EXIT_FAILURE;
        }
    }
    return status;
}

int render(int argc, char** argv)
{
    RenderOptions o;
    std::string error;
    switch (render_options_parse(argc, argv, &o, &error)) {
    case RenderAction::help: std::fputs(render_options_help(), stdout); return EXIT_SUCCESS;
    case RenderAction::bad:
        std::fprintf(stderr, "demo-render: %s\n%s", error.c_str(), render_options_usage());
        return EXIT_USAGE;
    case RenderAction::run: break;
    }
    // An explicit --simd that this build or processor cannot run is refused rather than
    // quietly drawn with a lower level.
    if (o.simd && kernels_for(*o.simd).level != *o.simd) {
        std::fprintf(stderr, "demo-render: this build cannot run %s code on this processor\n",
                     simd_name(*o.simd));
        return EXIT_USAGE;
    }
    const Kernels& kernels = o.simd ? kernels_for(*o.simd) : active_kernels();
    OwnedPictures owned;
    const LoadError picture_error = pictures_load_checked(o.data_dir.c_str(), &owned.pictures);
    if (picture_error.failed()) {
        std::fprintf(stderr, "demo-render: %s\n", load_error_line(picture_error).c_str());
        std::fputs("could not load texture\n", stderr);
        return EXIT_BAD_PICTURE;
    }
    return render_frames(o, kernels, owned.pictures);
}

}  // namespace

// A failed allocation anywhere ends the program with one line, and the frame being
// written is removed on the way out.
int main(int argc, char** argv)
{
    temp_file_guard_signals();
    try {
        return render(argc, argv);
    } catch (const std::bad_alloc&) {
        temp_file_discard();
        std::fputs("demo-render: out of memory\n", stderr);
        return EXIT_FAILURE;
    }
}
