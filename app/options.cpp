// The demo's command-line parser.
#include "app/options.h"

#include <iterator>

#include "app/cli.h"
#include "app/cli_reader.h"

namespace {

// Turns the command line into a filled DemoOptions and one action: run, help, version or bad.
// options_parse pulls arguments one at a time from a CliReader that knows the OPTIONS table, and
// passes each option to read_option, which stores it or answers with a phrase for the error text.
// The first help, version or bad argument ends the parse, so what follows it is not looked at.
// Nothing is printed here; the caller fetches the texts and writes them.
#define USAGE_LINE                                                                  \
    "usage: demo [--window] [--scale N] [--integer] [--time T] [--paused] [--fps] " \
    "[--stage map|crossfade|final|texture] [--grid] [--data DIR] [--help] [--version]\n"

const char USAGE[] = USAGE_LINE;

// The usage line is a macro because only string literals join at compile time; the array USAGE
// could not be spliced in here.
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
    "beside the program in its build tree.\n"
    "\n"
    "On Linux the demo is a Wayland client where WAYLAND_DISPLAY is set, even beside\n"
    "DISPLAY, and an X11 client otherwise; SDL_VIDEODRIVER=x11 or SDL_VIDEODRIVER=wayland\n"
    "chooses.\n";

// True marks the options whose value read_option uses. Each name here needs its own branch there,
// since the last branch takes whatever is left as --data.
const CliOption OPTIONS[] = {
    {"--window", false}, {"--scale", true},   {"--integer", false},
    {"--time", true},    {"--paused", false}, {"--fps", false},
    {"--stage", true},   {"--grid", false},   {"--data", true},
};

// Stores the value of one option and gives null, or gives what the option takes.
const char* read_option(const std::string& name, const std::string& value, DemoOptions* out)
{
    if (name == "--window") {
        out->windowed = true;
    } else if (name == "--integer") {
        out->integer = true;
    } else if (name == "--paused") {
        out->paused = true;
    } else if (name == "--fps") {
        out->show_fps = true;
    } else if (name == "--grid") {
        out->view.grid = true;
    } else if (name == "--stage") {
        // The stage and the grid are separate fields of the view, so --grid and --stage combine in
        // either order.
        if (!frame_stage_parse(value.c_str(), &out->view.stage)) {
            return "map, crossfade, final or texture";
        }
    } else if (name == "--time") {
        // Parsed into a local first, so out->time changes only for a value that passed.
        std::uint32_t ticks = 0;
        if (!cli_parse_u32(value, &ticks)) {
            return "a whole number of milliseconds from 0 to 4294967295";
        }
        out->time = ticks;
    } else if (name == "--scale") {
        std::uint32_t scale = 0;
        // The limits are constants, but the phrase below and the help text spell out 1 to 8; a
        // change must reach all three. With 3 the window asked for is 960x720.
        if (!cli_parse_range(value, OPTIONS_SCALE_MIN, OPTIONS_SCALE_MAX, &scale)) {
            return "a whole number from 1 to 8";
        }
        out->scale = static_cast<int>(scale);
    } else {
        // An empty value is an error, not the same as leaving --data out.
        if (value.empty()) return "a folder";
        out->data_dir = value;
    }
    return nullptr;
}

}  // namespace

// After any action but run, *out may hold just the options read before the stop.
OptionsAction options_parse(int argc, const char* const* argv, DemoOptions* out, std::string* error)
{
    *out = DemoOptions{};
    CliReader reader(argc, argv, OPTIONS, std::size(OPTIONS));
    for (;;) {
        CliArgument a;
        // The bad case returns without writing a text, so its message is the one the reader left
        // in *error.
        switch (reader.next(&a, error)) {
        case CliStep::end: return OptionsAction::run;
        case CliStep::help: return OptionsAction::help;
        case CliStep::version: return OptionsAction::version;
        case CliStep::bad: return OptionsAction::bad;
        // Leaves the switch only; a.option is used below for this step alone.
        case CliStep::option: break;
        }
        // For --scale 9 the phrase is "a whole number from 1 to 8", which cli_bad_value joins with
        // the argument into the error.
        if (const char* takes = read_option(a.option->name, a.value, out)) {
            *error = cli_bad_value(a, takes);
            return OptionsAction::bad;
        }
    }
}

// Both texts are static arrays, valid for the whole run and not to be freed.
const char* options_usage() { return USAGE; }
const char* options_help() { return HELP; }
