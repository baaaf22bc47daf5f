// demo-render's command-line parser: every option named in a table with the reader of its
// value, so that each error can name the option and say what it takes.
#include "tools/render_options.h"

#include <string>
#include <vector>

#include "app/cli.h"
#include "app/cli_reader.h"
#include "display/convert/convert.h"
#include "tools/frame_pool.h"

namespace {

// A macro and not a constant, because adjacent string literals are joined only at compile time:
// USAGE and HELP both start with this one text. It ends in a newline, so the "\n" that follows it
// in HELP makes the blank line.
#define USAGE_LINE                                                                               \
    "usage: demo-render [--data DIR] --ticks T [--depth 32|24|16|15] --out FILE.raw|FILE.png|- " \
    "[--count N --step MS|--fps N] [--scale N] [--simd scalar|sse2|avx2] "                       \
    "[--stage map|crossfade|final|texture] [--grid] [--deform plane|wave|ripple] [--jobs N] "    \
    "[--png-level L] [--help] [--version]\n"

const char USAGE[] = USAGE_LINE;

// The limits are typed here as digits, and again in the readers' answers, while the checks use
// constants such as FRAME_POOL_JOBS_MAX. A changed constant needs both texts changed by hand.
const char HELP[] = USAGE_LINE
    "\n"
    "Draws the demo's frame for the clock value T (milliseconds) without a display.\n"
    "\n"
    "  --data DIR     read texture.jpg, image.jpg and text.jpg from DIR (default: the\n"
    "                 first of data/, the installed folder and the one beside the program\n"
    "                 that holds texture.jpg, as the demo finds them)\n"
    "  --ticks T      the clock value, 0 to 4294967295\n"
    "  --depth D      the surface's bits a pixel: 32 (default), 24, 16 or 15\n"
    "  --out FILE     FILE.raw: the surface's bytes; FILE.png: a picture to look at;\n"
    "                 -: the raw frames one after the other on stdout, for a pipe\n"
    "  --count N      N frames, 1 to 100000, numbered FILE-0000.raw and on\n"
    "  --step MS      the clock's step between frames (default 40)\n"
    "  --fps N        N frames a second instead, 1 to 1000: frame i at T + floor(i*1000/N)\n"
    "  --scale N      every pixel N x N, N from 1 to 8: frames of 320N x 240N\n"
    "  --simd LEVEL   draw with scalar, sse2 or avx2 code (default: DEMO_SIMD, else the best)\n"
    "  --stage S      what of the frame to draw: map (the texture mapped through the grid,\n"
    "                 alone), crossfade (with the background, before the text is added),\n"
    "                 final (the whole frame, default) or texture (the texture itself, at\n"
    "                 x 32 with its rows 0 to 239, the grid laid where it samples it)\n"
    "  --grid         the grid over the stage: the 8x8 blocks' edges dotted, its points as\n"
    "                 small crosses, every colour channel of those pixels moved by 128\n"
    "  --deform D     bend the grid only so far: plane (no deformer), wave (no ripple) or\n"
    "                 ripple (both, the frame's own, default)\n"
    "  --jobs N       draw and compress a sequence on N threads, 1 to 64 (default: the\n"
    "                 processors the program may use); the files are the same with any N\n"
    "  --png-level L  compress pictures at zlib's level L, 0 (none, fastest) to 9 (smallest,\n"
    "                 slowest); default 1\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the program's version and its licence, and exit\n";

// Each reader stores the value and returns nullptr, or returns what the option takes.
using Reader = const char* (*)(RenderOptions& o, const std::string& value);

// The readers below are lambdas without captures, as only those convert to the plain function
// pointer; whatever they read must go into the RenderOptions they are given.
struct OptionEntry {
    const char* name;
    Reader read;
    bool takes_value = true;  // false: a flag, whose reader is given an empty value
};

// An entry's position is what ties a parsed argument back to its reader, through the list that
// option_names makes in the same order. --help and --version have no entry: the argument reader
// reports them as steps of their own.
const OptionEntry OPTIONS[] = {
    {"--data",
     [](RenderOptions& o, const std::string& v) -> const char* {
         o.data_dir = v;
         return v.empty() ? "a folder" : nullptr;
     }},
    {"--ticks",
     [](RenderOptions& o, const std::string& v) -> const char* {
         return cli_parse_u32(v, &o.ticks) ? nullptr : "a whole number from 0 to 4294967295";
     }},
    {"--depth",
     [](RenderOptions& o, const std::string& v) -> const char* {
         // The depth is looked up only once the text has parsed as a number; a number with no
         // converter, for which the lookup gives 0 bytes a pixel, is refused like a bad one.
         return cli_parse_u32(v, &o.depth) && converter_bytes_per_pixel(o.depth) != 0
                    ? nullptr
                    : "32, 24, 16 or 15";
     }},
    {"--out",
     [](RenderOptions& o, const std::string& v) -> const char* {
         o.out = v;
         // Tested before the file name's ending, since "-" has none and frame_file_kind would
         // refuse it.
         if (v == "-") {
             o.kind = FrameFileKind::raw;
             return nullptr;
         }
         // Without a PNG encoder frame_file_kind refuses .png too, so such a run ends here, before
         // a frame is drawn.
         return frame_file_kind(v, &o.kind) ? nullptr
                                            : "a file name ending in .raw or .png, or - for stdout";
     }},
    {"--count",
     [](RenderOptions& o, const std::string& v) -> const char* {
         return cli_parse_range(v, 1, RENDER_COUNT_MAX, &o.count)
                    ? nullptr
                    : "a whole number from 1 to 100000";
     }},
    {"--step",
     [](RenderOptions& o, const std::string& v) -> const char* {
         // The value alone can't show that the option was given: a typed 40 equals the default.
         // check_together needs to know, to refuse --step beside --fps.
         o.step_given = true;
         return cli_parse_u32(v, &o.step) ? nullptr : "a whole number from 0 to 4294967295";
     }},
    {"--fps",
     [](RenderOptions& o, const std::string& v) -> const char* {
         // The range starts at 1 because 0 stands for no --fps, both in check_together and in
         // render_frame_ticks, which divides by any other value.
         return cli_parse_range(v, 1, RENDER_FPS_MAX, &o.fps) ? nullptr
                                                              : "a whole number from 1 to 1000";
     }},
    {"--scale",
     [](RenderOptions& o, const std::string& v) -> const char* {
         return cli_parse_range(v, 1, RENDER_SCALE_MAX, &o.scale) ? nullptr
                                                                  : "a whole number from 1 to 8";
     }},
    {"--jobs",
     [](RenderOptions& o, const std::string& v) -> const char* {
         return cli_parse_range(v, 1, FRAME_POOL_JOBS_MAX, &o.jobs) ? nullptr
                                                                    : "a whole number from 1 to 64";
     }},
    {"--png-level",
     [](RenderOptions& o, const std::string& v) -> const char* {
         // Read into a local first, as the range parser fills an unsigned number and png_level
         // takes an int; a refused value leaves png_level alone.
         std::uint32_t level = 0;
         if (!cli_parse_range(v, FRAME_PNG_LEVEL_MIN, FRAME_PNG_LEVEL_MAX, &level)) {
             return "a whole number from 0 to 9";
         }
         o.png_level = static_cast<int>(level);
         return nullptr;
     }},
    {"--stage",
     [](RenderOptions& o, const std::string& v) -> const char* {
         return frame_stage_parse(v.c_str(), &o.view.stage) ? nullptr
                                                            : "map, crossfade, final or texture";
     }},
    {"--deform",
     [](RenderOptions& o, const std::string& v) -> const char* {
         const struct {
             const char* name;
             FrameDeform deform;
         } names[] = {{"plane", FrameDeform::plane},
                      {"wave", FrameDeform::wave},
                      {"ripple", FrameDeform::ripple}};
         // The match is exact, case included: "Wave" runs through the table and is refused, with
         // deform unchanged.
         for (const auto& entry : names) {
             if (v == entry.name) {
                 o.deform = entry.deform;
                 return nullptr;
             }
         }
         return "plane, wave or ripple";
     }},
    {"--grid",
     [](RenderOptions& o, const std::string&) -> const char* {
         o.view.grid = true;
         return nullptr;
     },
     false},
    {"--simd",
     [](RenderOptions& o, const std::string& v) -> const char* {
         o.simd = simd_parse(v.c_str());
         return o.simd ? nullptr : "scalar, sse2 or avx2";
     }},
};

// The table's names and whether each takes a value, for the reader.
std::vector<CliOption> option_names()
{
    // Keeps the order of OPTIONS without skipping or sorting, which the index arithmetic in
    // render_options_parse depends on.
    std::vector<CliOption> names;
    for (const OptionEntry& entry : OPTIONS) {
        names.push_back(CliOption{entry.name, entry.takes_value});
    }
    return names;
}

// The options that need one another or exclude one another, once all are read.
RenderAction check_together(const RenderOptions& o, bool have_ticks, std::string* error)
{
    // --ticks needs a flag of its own because 0 is a valid clock value. For --out an empty string
    // is enough, as its reader refuses an empty name. With both missing, --ticks is the one named.
    if (!have_ticks || o.out.empty()) {
        *error = std::string("option '") + (have_ticks ? "--out" : "--ticks") + "' is required";
        return RenderAction::bad;
    }
    if (o.fps != 0 && o.step_given) {
        *error = "options '--fps' and '--step' both give the time between frames: use one";
        return RenderAction::bad;
    }
    return RenderAction::run;
}

}  // namespace

// Returns at the first error, help or version, so out may then be only partly filled; only
// RenderAction::run means that the options passed every check.
RenderAction render_options_parse(int argc, const char* const* argv, RenderOptions* out,
                                  std::string* error)
{
    *out = RenderOptions{};
    // Must outlive the reader and stay unchanged while arguments are read: a.option points into
    // this vector.
    const std::vector<CliOption> names = option_names();
    CliReader reader(argc, argv, names.data(), names.size());
    bool have_ticks = false;
    for (;;) {
        CliArgument a;
        // Only an option leaves the switch and goes on to its reader. Missing or clashing options
        // are looked for at the end alone, so their order on the command line doesn't matter and
        // help works without --ticks.
        switch (reader.next(&a, error)) {
        case CliStep::end: return check_together(*out, have_ticks, error);
        case CliStep::help: return RenderAction::help;
        case CliStep::version: return RenderAction::version;
        case CliStep::bad: return RenderAction::bad;
        case CliStep::option: break;
        }
        // The distance from the start of names is the index in OPTIONS: for --depth, the third
        // entry, it is 2.
        const OptionEntry& entry = OPTIONS[a.option - names.data()];
        if (const char* takes = entry.read(*out, a.value)) {
            *error = cli_bad_value(a, takes);
            return RenderAction::bad;
        }
        have_ticks = have_ticks || a.option->name == std::string("--ticks");
    }
}

std::uint32_t render_frame_ticks(const RenderOptions& o, std::uint32_t index)
{
    // Unsigned arithmetic wraps at 2^32, as the clock value does: from 4294967290 with a step of
    // 40, frame 1 is at 34.
    if (o.fps == 0) return o.ticks + index * o.step;
    // Multiplying before dividing keeps rounding from adding up: at 30 a second frames 1, 2 and 3
    // are 33, 66 and 100 ms on, and frame 30 exactly 1000, where a fixed step of 33 would give
    // 990. The product is 64 bits wide, since in 32 it would overflow from index 4294968.
    return o.ticks + static_cast<std::uint32_t>(std::uint64_t{index} * 1000 / o.fps);
}

// This text and the help are static arrays, so the pointers stay valid for the whole run and the
// caller frees nothing.
const char* render_options_usage() { return USAGE; }

const char* render_options_help() { return HELP; }
