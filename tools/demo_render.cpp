// demo-render: draws frames of the demo without a display, with the program's own
// schedule and code, into raw surface bytes or PNG pictures.
//
//   demo-render [--data DIR] --ticks T [--depth 32|24|16|15] --out FILE|-
//               [--count N --step MS|--fps N] [--scale N] [--simd scalar|sse2|avx2]
//               [--stage map|crossfade|final|texture] [--grid] [--deform plane|wave|ripple]
//               [--jobs N] [--png-level L] [--help] [--version]
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif
#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/data_dir.h"
#include "app/frame/frame.h"
#include "app/frame/frame_kernels.h"
#include "app/frame/frame_view.h"
#include "app/frame/pictures.h"
#include "display/convert/convert.h"
#include "picture/file/temp_file.h"
#include "platform/process.h"
#include "tools/frame_file.h"
#include "tools/frame_pool.h"
#include "tools/frame_scale.h"
#include "tools/frame_stream.h"
#include "tools/processor_count.h"
#include "tools/render_options.h"
#include "tools/terminal.h"

#ifndef DEMO_VERSION
#define DEMO_VERSION "0"
#endif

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

// Sequences of at least this many frames show their progress on a terminal.
constexpr std::uint32_t PROGRESS_FROM = 50;

// "frame 12 of 300" on one line that each frame rewrites, when stderr is a terminal;
// the last frame ends the line.
void show_progress(const RenderOptions& o, std::uint32_t done)
{
    static const bool terminal = stderr_is_terminal();
    if (!terminal || o.count < PROGRESS_FROM) return;
    std::fprintf(stderr, "\rdemo-render: frame %u of %u", static_cast<unsigned>(done),
                 static_cast<unsigned>(o.count));
    if (done == o.count) std::fputc('\n', stderr);
    std::fflush(stderr);
}

// One frame's surface bytes. At its own size the frame is drawn as the demo's present
// draws it, straight into a surface of the depth exactly FRAME_WIDTH pixels a line (frame
// takes the scalar table's stages); scale times larger, the 32-bit frame is drawn into
// frame, scaled up and converted.
// The view that --stage, --grid and --deform ask for (the frame itself without them) is
// drawn by the same code, with scratch.
std::vector<std::uint8_t> draw_surface(const RenderOptions& o, const Kernels& kernels, Grid* grid,
                                       const Pictures& pictures, std::uint32_t ticks,
                                       std::vector<Pixel>& frame, FrameViewScratch* scratch)
{
    if (o.scale == 1) {
        const std::uint32_t bytes_per_pixel = converter_bytes_per_pixel(o.depth);
        std::vector<std::uint8_t> surface(static_cast<std::size_t>(FRAME_PIXELS) * bytes_per_pixel);
        const SurfaceLines lines{
            surface.data(),
            static_cast<std::ptrdiff_t>(FRAME_WIDTH) * static_cast<std::ptrdiff_t>(bytes_per_pixel),
            o.depth};
        frame_view_draw_into(kernels, lines, frame.data(), grid, pictures, ticks, o.view, scratch,
                             o.deform);
        return surface;
    }
    frame_view_draw(kernels, frame.data(), grid, pictures, ticks, o.view, scratch, o.deform);
    const int factor = static_cast<int>(o.scale);
    const std::vector<Pixel> large =
        frame_scale_up(frame.data(), FRAME_WIDTH, FRAME_HEIGHT, factor);
    return frame_surface_bytes(large.data(), FRAME_WIDTH * factor, FRAME_HEIGHT * factor, o.depth,
                               kernels_converter(kernels, o.depth));
}

// Writes frame index to its file or to stdout; 1 when it was written.
int write_frame(const RenderOptions& o, std::uint32_t index, const EncodedFrame& frame, int* status)
{
    if (render_to_stdout(o)) {
        // Raw bytes fail to be made only when memory is out.
        if (frame.failed) {
            std::fputs("demo-render: out of memory\n", stderr);
            *status = EXIT_FAILURE;
            return 0;
        }
        const StreamResult result = frame_stream_write(frame.bytes);
        // A reader that went away (ffmpeg closing, head) ends the run without a word.
        if (result != StreamResult::written) *status = EXIT_FAILURE;
        return result == StreamResult::written;
    }
    if (!frame_file_write(numbered_path(o, index), frame)) {
        *status = EXIT_FAILURE;
        return 0;
    }
    return 1;
}

// A maker of the sequence's frames with a grid, a frame and a view's scratch of its own,
// for one thread.
FrameMaker new_frame_maker(const RenderOptions& o, const Kernels& kernels, const Pictures& pictures)
{
    struct Buffers {
        GridPtr grid{grid_create(FRAME_WIDTH, FRAME_HEIGHT)};
        std::vector<Pixel> frame = std::vector<Pixel>(FRAME_PIXELS);
        std::unique_ptr<FrameViewScratch, void (*)(FrameViewScratch*)> scratch{
            frame_view_scratch_create(), frame_view_scratch_free};
    };
    auto buffers = std::make_shared<Buffers>();
    if (!buffers->grid || !buffers->scratch) throw std::bad_alloc();
    return [&o, &kernels, &pictures, buffers](std::uint32_t index) {
        const int size = static_cast<int>(o.scale);
        return frame_file_encode(
            o.kind,
            draw_surface(o, kernels, buffers->grid.get(), pictures, render_frame_ticks(o, index),
                         buffers->frame, buffers->scratch.get()),
            FRAME_WIDTH * size, FRAME_HEIGHT * size, o.depth, o.png_level);
    };
}

int render_frames(const RenderOptions& o, const Kernels& kernels, const Pictures& pictures)
{
    if (render_to_stdout(o)) frame_stream_open();
    const unsigned jobs = o.jobs != 0 ? o.jobs : std::min(processor_count(), FRAME_POOL_JOBS_MAX);
    int status = EXIT_SUCCESS;
    frame_pool_run(
        jobs, o.count, [&] { return new_frame_maker(o, kernels, pictures); },
        [&](std::uint32_t index, EncodedFrame& frame) {
        if (!write_frame(o, index, frame, &status)) return false;
        show_progress(o, index + 1);
        return true;
        });
    return status;
}

int render(int argc, char** argv)
{
    RenderOptions o;
    std::string error;
    switch (render_options_parse(argc, argv, &o, &error)) {
    case RenderAction::help: return cli_write_stdout("demo-render", render_options_help());
    case RenderAction::version: return cli_write_version("demo-render", DEMO_VERSION);
    case RenderAction::bad:
        return cli_usage_error("demo-render", error.c_str(), render_options_usage());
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
    std::string program = platform_program_path();
    if (program.empty() && argc > 0) program = argv[0];
    std::string not_found;
    const std::string data_dir = data_dir_choose("demo-render", o.data_dir, program, &not_found);
    if (data_dir.empty()) {
        std::fprintf(stderr, "demo-render: %s\ncould not load texture\n", not_found.c_str());
        return EXIT_BAD_PICTURE;
    }
    OwnedPictures owned;
    const LoadError picture_error = pictures_load_checked(data_dir.c_str(), &owned.pictures);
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
