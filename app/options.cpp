// The demo's command-line parser.
#include "app/options.h"

#include <cstring>

#include "app/cli.h"

namespace {

#define USAGE_LINE                                                                  \
    "usage: demo [--window] [--scale N] [--integer] [--time T] [--paused] [--fps] " \
    "[--stage map|crossfade|final|texture] [--grid] [--data DIR] [--help] [--version]\n"

const char USAGE[] = USAGE_LINE;

const char HELP[] = USAGE_LINE
    "\n"
    "Draws the demo's animation in software, fullscreen at 320x240 unless asked for a window.\n"
    "\n"
    "  --window      run in a window instead of fullscreen\n"
    "  --scale N     the window's size: N times 320x240, N from 1 to 8 (default 2)\n"
    "  --integer     fullscreen at the largest whole multiple of 320x240, black around it\n"
    "  --time T      start the animation at clock value T (0 to 4294967295 ms), not the\n"
    "                system's clock\n"
    "  --paused      start paused\n"
    "  --fps         show the frames per second in the window's title\n"
    "  --stage NAME  start with a view inside the frame: map, crossfade, final (default)\n"
    "                or texture (the keys 1, 2, 3 and T below)\n"
    "  --grid        start with the grid over the view (the key G below)\n"
    "  --data DIR    read texture.jpg, image.jpg and text.jpg from DIR\n"
    "  -h, --help    show this text and exit\n"
    "  -V, --version show the program's version and its licence, and exit\n"
    "\n"
    "Keys: Escape quits; Alt+Enter or F11 switches between fullscreen and the window;\n"
    "Space pauses and resumes; while paused Left and Right step by one refresh (1/60 s),\n"
    "PageUp and PageDown by one second; F12 saves the frame on the screen as a PNG in the\n"
    "Pictures folder (else the working directory) and says its clock value.\n"
    "Views inside the frame, for the same clock value: 1 the texture mapped through the\n"
    "grid, alone; 2 after the crossfade with the background, before the text is added;\n"
    "3 the whole frame; G the grid over the view (the 8x8 blocks' edges dotted, its\n"
    "points as small crosses, every colour channel moved by 128); T the texture itself,\n"
    "dimmed, with the grid in white and its points in yellow where the mapper samples it.\n"
    "Any view but the whole frame puts its name and the frame's numbers (clock value, t,\n"
    "crossfade weight, plane offsets, wave and ripple phases) in the window's title; F12\n"
    "saves the whole frame in any view.\n"
    "\n"
    "Without --data the pictures are taken from the first of these that holds texture.jpg:\n"
    "data/ below the working directory, the installed data folder, and the data folder\n"
    "beside the program in its build tree.\n";

// A scale written as one decimal digit from 1 to 8, nothing else.
bool parse_scale(const std::string& text, int* scale)
{
    if (text.size() != 1 || text[0] < '0' + OPTIONS_SCALE_MIN ||
        text[0] > '0' + OPTIONS_SCALE_MAX) {
        return false;
    }
    *scale = text[0] - '0';
    return true;
}

struct Argument {
    std::string name;   // "--scale"
    std::string value;  // after '=', when has_value
    bool has_value = false;
};

Argument split(const char* arg)
{
    Argument a;
    const char* equals = std::strchr(arg, '=');
    if (std::strncmp(arg, "--", 2) == 0 && equals != nullptr) {
        a.name.assign(arg, static_cast<std::size_t>(equals - arg));
        a.value = equals + 1;
        a.has_value = true;
    } else {
        a.name = arg;
    }
    // The short forms that command lines everywhere know.
    if (a.name == "-h") a.name = "--help";
    if (a.name == "-V") a.name = "--version";
    return a;
}

}  // namespace

OptionsAction options_parse(int argc, const char* const* argv, DemoOptions* out, std::string* error)
{
    *out = DemoOptions{};
    for (int i = 1; i < argc; ++i) {
        Argument a = split(argv[i]);
        const bool takes_value =
            a.name == "--scale" || a.name == "--data" || a.name == "--time" || a.name == "--stage";
        const bool flag = a.name == "--window" || a.name == "--help" || a.name == "--version" ||
                          a.name == "--integer" || a.name == "--paused" || a.name == "--fps" ||
                          a.name == "--grid";
        if (!takes_value && !flag) {
            const bool dashed = a.name.rfind("-", 0) == 0 && a.name.size() > 1;
            *error = (dashed ? "unknown option '" : "unexpected argument '") + a.name + "'";
            return OptionsAction::bad;
        }
        if (flag && a.has_value) {
            *error = "option '" + a.name + "' takes no value";
            return OptionsAction::bad;
        }
        if (takes_value && !a.has_value) {
            if (i + 1 >= argc) {
                *error = "option '" + a.name + "' needs a value";
                return OptionsAction::bad;
            }
            a.value = argv[++i];
        }
        if (a.name == "--help") return OptionsAction::help;
        if (a.name == "--version") return OptionsAction::version;
        if (a.name == "--window") {
            out->windowed = true;
        } else if (a.name == "--integer") {
            out->integer = true;
        } else if (a.name == "--paused") {
            out->paused = true;
        } else if (a.name == "--fps") {
            out->show_fps = true;
        } else if (a.name == "--grid") {
            out->view.grid = true;
        } else if (a.name == "--stage") {
            if (!frame_stage_parse(a.value.c_str(), &out->view.stage)) {
                *error =
                    "bad value '" + a.value + "' for --stage: map, crossfade, final or texture";
                return OptionsAction::bad;
            }
        } else if (a.name == "--time") {
            std::uint32_t ticks = 0;
            if (!cli_parse_u32(a.value, &ticks)) {
                *error = "bad value '" + a.value +
                         "' for --time: a whole number of milliseconds from 0 to 4294967295";
                return OptionsAction::bad;
            }
            out->time = ticks;
        } else if (a.name == "--scale") {
            if (!parse_scale(a.value, &out->scale)) {
                *error = "bad value '" + a.value + "' for --scale: a whole number from 1 to 8";
                return OptionsAction::bad;
            }
        } else if (a.value.empty()) {
            *error = "option '--data' needs a folder";
            return OptionsAction::bad;
        } else {
            out->data_dir = a.value;
        }
    }
    return OptionsAction::run;
}

const char* options_usage() { return USAGE; }
const char* options_help() { return HELP; }
