// The demo: reads its command line, loads its pictures, opens the display (fullscreen at
// 320x240 unless asked for a window) and draws, composes and presents frames until
// Escape or the window's close.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/cli.h"
#include "app/data_dir.h"
#include "app/fatal_error.h"
#include "app/frame/frame.h"
#include "app/frame/pictures.h"
#include "app/frame_loop.h"
#include "app/options.h"
#include "display/display.h"
#include "platform/failure.h"
#include "platform/process.h"
#include "platform/screen_options.h"

#ifndef DEMO_VERSION
#define DEMO_VERSION "0"
#endif

namespace {

constexpr char TITLE[] = "software rendering examplecode by velto/zarnim";

// The frame every stage draws into, rows top to bottom, pitch FRAME_WIDTH.
Pixel frame_buffer[FRAME_PIXELS];

// Help, version and usage errors end the program before anything is loaded or opened.
// Returns the exit status, or -1 to run.
int answer_command_line(OptionsAction action, const std::string& error)
{
    switch (action) {
    case OptionsAction::run: return -1;
    case OptionsAction::help: return cli_write_stdout("demo", options_help());
    case OptionsAction::version: return cli_write_version("demo", DEMO_VERSION);
    case OptionsAction::bad: break;
    }
    return cli_usage_error("demo", error.c_str(), options_usage());
}

// Shows the fixed message with the display that failed and why, and ends.
[[noreturn]] void display_failed()
{
    const char* reason = platform_display_failure();
    fatal_error("could not initialize directdraw",
                reason[0] != '\0' ? reason : "the display could not be set up");
}

}  // namespace

int main(int argc, char** argv)
{
    platform_stdio_attach();
    DemoOptions options;
    std::string error;
    const int early = answer_command_line(options_parse(argc, argv, &options, &error), error);
    if (early >= 0) return early;

    // Texture, background, text: the first that cannot be loaded, or has another size
    // than the frame needs, ends the program before the display is opened.
    // The message box keeps its text as its first line; under it, and on stderr, which
    // file and why.
    std::string program = platform_program_path();
    if (program.empty() && argc > 0) program = argv[0];
    std::string not_found;
    const std::string data_dir = data_dir_choose("demo", options.data_dir, program, &not_found);
    if (data_dir.empty()) fatal_error("could not load texture", not_found.c_str());
    Pictures pictures{};
    const LoadError picture_error = pictures_load_checked(data_dir.c_str(), &pictures);
    if (picture_error.failed()) {
        fatal_error("could not load texture", load_error_line(picture_error).c_str());
    }
    DisplayChoice choice{TITLE, options.windowed ? 0 : 1, options.scale};
    platform_fullscreen_whole_multiples(options.integer);
    if (!frame_loop_open_display(choice)) display_failed();
    Grid* grid = grid_create(FRAME_WIDTH, FRAME_HEIGHT);
    if (!grid) fatal_error("out of memory");

    FrameControls controls;
    controls.clock = clock_control_start(GetTickCount(), options.time, options.paused);
    controls.show_fps = options.show_fps;
    view_controls_start(&controls.views, options.view);
    if (!frame_loop_run(frame_buffer, grid, pictures, &choice, &controls)) display_failed();

    view_controls_end(&controls.views);
    grid_free(grid);
    std::free(pictures.texture);
    std::free(pictures.image);
    std::free(pictures.text);
    display_close();
    return 0;
}
