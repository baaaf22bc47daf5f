// The demo's command line and its window on a real X server: the window's size at each
// scale, its frames pixel for pixel, and the switch to fullscreen and back.
#include "demo_fixture.h"

namespace {

TEST_F(DemoOnX, CommandLineAnswersBeforeAnythingIsLoadedOrOpened)
{
    // No display: a run that went on to open one would fail with status 1.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* out_starts;  // the start of stdout; null for nothing
        const char* err_names;   // on the first line of stderr; null for nothing
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage: demo [--window] [--scale N] [--integer]", nullptr},
        {{"--window", "--help"}, 0, "usage: demo", nullptr},
        {{"--version"}, 0, "demo ", nullptr},
        {{"--no-such-option"}, 2, nullptr, "'--no-such-option'"},
        {{"--scale", "9"}, 2, nullptr, "'9'"},
        {{"--window=yes"}, 2, nullptr, "'--window'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        DemoProcess demo(DEMO_PATH, dir_.string(), "", c.args);
        EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), c.status);
        const std::string out = demo.stdout_text(), err = demo.stderr_text();
        if (c.out_starts) {
            EXPECT_EQ(out.rfind(c.out_starts, 0), 0u) << out;
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(out, "");
            const std::size_t line_end = err.find('\n');
            ASSERT_NE(line_end, std::string::npos) << err;
            EXPECT_EQ(err.rfind("demo: ", 0), 0u) << err;
            EXPECT_NE(err.substr(0, line_end).find(c.err_names), std::string::npos) << err;
            EXPECT_EQ(
                err.substr(line_end + 1),
                "usage: demo [--window] [--scale N] [--integer] [--time T] [--paused] [--fps] "
                "[--data DIR] [--help] [--version]\n");
        }
    }
}

TEST_F(DemoOnX, WindowOfEachScaleShowsAFrameOfTheRunPixelForPixel)
{
    write_pictures(pattern(256, 256, 11), pattern(320, 240, 12), pattern(320, 240, 13));
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        Xvfb x_server(1024, 768, 24);
        ASSERT_FALSE(x_server.display().empty());
        X11Probe x(x_server.display());
        const std::uint32_t started = boot_ticks();
        DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(),
                         {"--window", "--scale", std::to_string(scale)});
        std::uint32_t ticks = 0;
        EXPECT_TRUE(wait_for_run_frame(x, demo, 320 * scale, 240 * scale, started, &ticks));
        x.tap_key("Escape");
        EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
    }
}

TEST_F(DemoOnX, AltEnterCoversTheScreenAndF11BringsTheWindowBack)
{
    write_pictures(pattern(256, 256, 14), pattern(320, 240, 15), pattern(320, 240, 16));
    // Four times the frame each way, so that the fullscreen frame is a whole scale too.
    Xvfb x_server(1280, 960, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    std::uint32_t from = boot_ticks();
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(), {"--window"});
    const struct {
        const char* modifier;  // null: the key alone
        const char* key;
        int width, height;
    } steps[] = {{nullptr, nullptr, 640, 480},
                 {"Alt_L", "Return", 1280, 960},
                 {nullptr, "F11", 640, 480},
                 {nullptr, "F11", 1280, 960}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key ? step.key : "start");
        if (step.modifier) {
            x.tap_key_with(step.modifier, step.key);
        } else if (step.key) {
            x.tap_key(step.key);
        }
        // The animation goes on from the clock: a frame of a time after the last one.
        std::uint32_t ticks = 0;
        ASSERT_TRUE(wait_for_run_frame(x, demo, step.width, step.height, from, &ticks));
        from = ticks;
        ClientArea area;
        ASSERT_TRUE(x.client_area(x.find_window(TITLE), &area));
        if (step.width == 1280) {
            EXPECT_EQ(area.x, 0);
            EXPECT_EQ(area.y, 0);
        }
    }
    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
}

}  // namespace
