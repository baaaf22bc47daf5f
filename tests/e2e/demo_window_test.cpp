// The demo's command line and its window on a real X server: the window's size at each
// scale, its frames pixel for pixel, and the switch to fullscreen and back.
#include "demo_fixture.h"
#include "support/run_command.h"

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
        {{"-h"}, 0, "usage: demo", nullptr},
        {{"-V"}, 0, "demo ", nullptr},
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
                "[--stage map|crossfade|final|texture] [--grid] [--data DIR] [--help] "
                "[--version]\n"
                "Try 'demo --help' for more information.\n");
        }
    }
}

// What --version says, and a stdout that cannot take the text: the write error is named
// and the status is 1, not the 0 of a text that arrived.
TEST_F(DemoOnX, HelpAndVersionReportAStdoutThatCannotTakeThem)
{
    const struct {
        const char* args;
        int status;
        const char* out;  // what out.txt holds; null: not looked at
        const char* err;
    } cases[] = {
        {"--version >out.txt", 0, "demo " DEMO_VERSION "\nReleased under the MIT licence.\n", ""},
        {"--help >/dev/full", 1, nullptr,
         "demo: could not write to standard output: No space left on device\n"},
        {"-V >/dev/full", 1, nullptr,
         "demo: could not write to standard output: No space left on device\n"},
        {"--help >&-", 1, nullptr,
         "demo: could not write to standard output: Bad file descriptor\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = run_in(dir_, "'" DEMO_PATH "' " + std::string(c.args));
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        if (c.out) {
            EXPECT_EQ(read_file(dir_ / "out.txt"), c.out) << c.args;
        }
        fs::remove(dir_ / "out.txt");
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

// The frame that the platform puts around a window's client area: 8 pixels at the sides
// and bottom, 31 at the top (a sizable frame with a title bar).
constexpr int FRAME_SIDE = 8;
constexpr int FRAME_TOP = 31;

// The first window fits the screen's work area, its scale lowered where it must be (and
// stderr says so, once), and opens centred on it. Xvfb runs no panel: the work area is
// the whole screen.
TEST_F(DemoOnX, FirstWindowFitsTheScreenAndOpensCentred)
{
    write_pictures(pattern(256, 256, 21), pattern(320, 240, 22), pattern(320, 240, 23));
    const struct {
        int screen_w, screen_h;
        int scale;   // asked for
        int fitted;  // given
    } cases[] = {
        {1920, 1080, 8, 4}, {1920, 1080, 3, 3}, {1024, 768, 2, 2},
        {800, 600, 3, 2},   {654, 518, 2, 1},   {656, 519, 2, 2},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.screen_w) + "x" + std::to_string(c.screen_h) +
                                 " at --scale " + std::to_string(c.scale);
        SCOPED_TRACE(name);
        Xvfb x_server(c.screen_w, c.screen_h, 24);
        ASSERT_FALSE(x_server.display().empty());
        X11Probe x(x_server.display());
        const std::uint32_t started = boot_ticks();
        DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(),
                         {"--window", "--scale", std::to_string(c.scale)});
        const int w = FRAME_WIDTH * c.fitted, h = FRAME_HEIGHT * c.fitted;
        std::uint32_t ticks = 0;
        EXPECT_TRUE(wait_for_run_frame(x, demo, w, h, started, &ticks));
        ClientArea area;
        ASSERT_TRUE(x.client_area(x.find_window(TITLE), &area));
        EXPECT_EQ(area.x, (c.screen_w - (w + 2 * FRAME_SIDE)) / 2 + FRAME_SIDE);
        EXPECT_EQ(area.y, (c.screen_h - (h + FRAME_TOP + FRAME_SIDE)) / 2 + FRAME_TOP);
        x.tap_key("Escape");
        EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0);
        std::string said;
        if (c.fitted != c.scale) {
            said = "demo: a window of " + std::to_string(FRAME_WIDTH * c.scale) + "x" +
                   std::to_string(FRAME_HEIGHT * c.scale) + " (--scale " + std::to_string(c.scale) +
                   ") does not fit the screen's work area of " + std::to_string(c.screen_w) + "x" +
                   std::to_string(c.screen_h) + "; it opens at --scale " +
                   std::to_string(c.fitted) + ", " + std::to_string(w) + "x" + std::to_string(h) +
                   "\n";
        }
        EXPECT_EQ(demo.stderr_text(), said);
    }
}

// One step of a run on a 1280x960 screen: a key tapped, "move" (the user moves and sizes
// the window to area) or "manager" (the window manager's fullscreen); then a frame of the
// run is shown in area.
struct PlaceStep {
    const char* action;  // null: the start
    ClientArea area;
};

class DemoWindowPlace : public DemoOnX {
protected:
    void follow(X11Probe& x, DemoProcess& demo, const std::vector<PlaceStep>& steps)
    {
        std::uint32_t from = boot_ticks();
        for (const PlaceStep& step : steps) {
            const std::string action = step.action ? step.action : "start";
            SCOPED_TRACE(action);
            if (action == "move") {
                x.move_resize(x.find_window(TITLE), step.area.x, step.area.y, step.area.width,
                              step.area.height);
            } else if (action == "manager") {
                x.make_fullscreen_as_window_manager(x.find_window(TITLE), 1280, 960);
            } else if (step.action) {
                x.tap_key(step.action);
            }
            std::uint32_t ticks = 0;
            ASSERT_TRUE(
                wait_for_run_frame(x, demo, step.area.width, step.area.height, from, &ticks));
            from = ticks;
            ClientArea area;
            ASSERT_TRUE(x.client_area(x.find_window(TITLE), &area));
            EXPECT_EQ(area.x, step.area.x);
            EXPECT_EQ(area.y, step.area.y);
        }
        x.tap_key("Escape");
        EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
    }
};

const ClientArea FULL_SCREEN{0, 0, 1280, 960};

// A window moved and sized by the user comes back to that place and size after each
// fullscreen round trip, and the first window of a fullscreen start is fitted then.
TEST_F(DemoWindowPlace, WindowComesBackWhereItWasAfterFullscreen)
{
    write_pictures(pattern(256, 256, 24), pattern(320, 240, 25), pattern(320, 240, 26));
    Xvfb x_server(1280, 960, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(), {"--scale", "4"});
    const ClientArea moved{40, 60, 640, 480};
    follow(x, demo,
           {{nullptr, FULL_SCREEN},
            // --scale 4 does not fit with its frame: 3 times, centred.
            {"F11", {(1280 - 976) / 2 + FRAME_SIDE, (960 - 759) / 2 + FRAME_TOP, 960, 720}},
            {"move", moved},
            {"F11", FULL_SCREEN},
            {"F11", moved},
            {"F11", FULL_SCREEN},
            {"F11", moved}});
    EXPECT_NE(demo.stderr_text().find("it opens at --scale 3"), std::string::npos);
}

// A fullscreen that the window manager sets is followed as the program's own: the
// program's fullscreen takes over, and F11 gives the window back where it was before.
TEST_F(DemoWindowPlace, WindowManagersFullscreenIsFollowedAndF11LeavesIt)
{
    write_pictures(pattern(256, 256, 27), pattern(320, 240, 28), pattern(320, 240, 29));
    Xvfb x_server(1280, 960, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(), {"--window"});
    const ClientArea centred{(1280 - 656) / 2 + FRAME_SIDE, (960 - 519) / 2 + FRAME_TOP, 640, 480};
    follow(x, demo,
           {{nullptr, centred},
            {"manager", FULL_SCREEN},
            {"F11", centred},
            {"manager", FULL_SCREEN},
            {"F11", centred}});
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
