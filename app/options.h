// The demo's command line: demo [--window] [--scale N] [--integer] [--time T] [--paused]
// [--fps] [--stage NAME] [--grid] [--data DIR] [--help] [--version],
// each option with a value also written --opt=value. Read with the reader that
// demo-render shares (app/cli_reader.h), so that every build of both programs reads its
// arguments by the same rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/frame/frame_view.h"

constexpr int OPTIONS_SCALE_MIN = 1;
constexpr int OPTIONS_SCALE_MAX = 8;
constexpr int OPTIONS_SCALE_DEFAULT = 2;

enum class OptionsAction { run, help, version, bad };

struct DemoOptions {
    bool windowed = false;              // --window: start in a window, not fullscreen
    int scale = OPTIONS_SCALE_DEFAULT;  // the window's client area is scale times the frame
    std::string data_dir;               // --data DIR; empty: search the usual places
    bool integer = false;               // --integer: fullscreen at a whole multiple only
    std::optional<std::uint32_t> time;  // --time T: the clock value to start from
    bool paused = false;                // --paused: start on the first frame, held
    bool show_fps = false;              // --fps: the frame rate in the window's title
    FrameView view;                     // --stage NAME and --grid: the view to start with
};

// Reads argv[1..argc-1] from left to right. --help and --version act as soon as they are
// reached; the first argument that is not understood gives OptionsAction::bad with *error
// naming it (one line, no newline).
OptionsAction options_parse(int argc, const char* const* argv, DemoOptions* out,
                            std::string* error);

// "usage: demo [--window] ..." and a newline.
const char* options_usage();
// The whole --help text: the usage, the options, the keys and where pictures are found.
const char* options_help();
