// The real demo on a real X server: what it shows, how it ends, how it fails.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "demo_fixture.h"
#include "demo_launcher.h"

namespace {

// Starts the demo in a scratch folder with pictures made for the case, then checks the screen, the
// exact text on stderr and the exit status. Runs that should succeed first wait for a drawn frame,
// since only then is the demo known to be up, and are then ended by a key, a close request or a
// signal, with status 0. Runs that should fail have a picture or the display taken away beforehand
// and must end with status 1. The screen is as large as the frame, so a screenshot can be compared
// with a frame directly.
TEST_F(DemoOnX, GreyPicturesFillTheScreenWithOneGreyAndEscapeEnds)
{
    // Grey crossfaded with the same grey is that grey less one at every weight.
    write_pictures(flat(256 * 256, 0x808080), flat(320 * 240, 0x808080), flat(320 * 240, 0));
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display());
    Screenshot shot;
    ASSERT_TRUE(wait_for_frame(x, demo, &shot)) << demo.stderr_text();
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 240);
    const std::vector<std::uint32_t> expected(FRAME_PIXELS, 0x7F7F7Fu);
    EXPECT_TRUE(shot.pixels == expected)
        << "screen: " << save_picture("grey-actual", shot.pixels, shot.width, shot.height)
        << ", expected: " << save_picture("grey-expected", expected, 320, 240);

    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
}

// The moment of drawing is not known, so the test brackets it between two clock readings and looks
// for a value in between whose frame equals the screenshot.
TEST_F(DemoOnX, ScreenShowsTheFrameOfAClockValueDuringTheRun)
{
    write_pictures(pattern(256, 256, 1), pattern(320, 240, 2), pattern(320, 240, 3));
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    // Read before the demo starts, so no frame of the run can belong to an earlier value.
    const std::uint32_t started = boot_ticks();
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display());
    Screenshot shot;
    std::uint32_t taken = 0;
    ASSERT_TRUE(wait_for_frame(x, demo, &shot, &taken)) << demo.stderr_text();
    bool found = false;
    // The search goes down from the time of the screenshot, so a recent frame is found after few
    // drawings, while a failure costs one for every millisecond of the run.
    const std::uint32_t ticks = matching_ticks(shot, started, taken, &found);
    if (!found) {
        // Only a failure needs this drawer: it gives a picture of the range's last frame to set
        // beside the screenshot.
        FrameDrawer drawer((dir_ / "data").string());
        const std::vector<Pixel> last = drawer.frame_at(taken);
        ADD_FAILURE() << "no clock value from " << started << " to " << taken
                      << " gives the frame on the screen; screen: "
                      << save_picture("clock-actual", shot.pixels, shot.width, shot.height)
                      << ", the frame at " << taken << ": "
                      << save_picture("clock-last", last, FRAME_WIDTH, FRAME_HEIGHT);
    }
    if (found) {
        EXPECT_GT(ticks, started);
    }
    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
}

// Opening a FIFO for reading would wait for a writer for ever; the demo refuses it at once.
// (The folder is named: the search would pass over it for the build tree's pictures.)
TEST_F(DemoOnX, FifoAsTextureFailsAtOnce)
{
    write_pictures(pattern(256, 256, 10), pattern(320, 240, 11), flat(320 * 240, 0));
    // The regular file has to go first, because mkfifo fails when the name exists.
    fs::remove(dir_ / "data/texture.jpg");
    ASSERT_EQ(mkfifo((dir_ / "data/texture.jpg").c_str(), 0600), 0);
    DemoProcess demo(DEMO_PATH, dir_.string(), "", {"--data", "data"});
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 1);
    const std::string err = demo.stderr_text();
    // Searches for the line instead of comparing all of stderr, so other output does not fail the
    // test.
    EXPECT_NE(err.find("demo: data/texture.jpg: a FIFO, not a regular file\n"), std::string::npos)
        << err;
    EXPECT_NE(err.find("could not load texture\n"), std::string::npos) << err;
}

// The pictures are complete, so the display is the one thing that can fail. Each case expects its
// own reason on the first line and the same general message after it.
TEST_F(DemoOnX, NoDisplayIsNamedOnStandardErrorBeforeTheMessage)
{
    write_pictures(pattern(256, 256, 8), pattern(320, 240, 9), flat(320 * 240, 0));
    struct Case {
        DemoProcess::Environment env;
        const char* line;
    } cases[] = {
        {{},
         "demo: no display found: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set\n"},
        // A display number that no server answers.
        {{{"DISPLAY", ":999"}},
         "demo: no display found: the X11 display ':999' (DISPLAY) could not be opened\n"},
    };
    for (const Case& c : cases) {
        DemoProcess demo(DEMO_PATH, dir_.string(), "", {}, c.env);
        EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 1);
        // Nothing else: no box could be shown, and no warning of the video libraries.
        EXPECT_EQ(demo.stderr_text(), std::string(c.line) + "could not initialize directdraw\n");
    }
}

// All three signals must end the run like Escape does, with status 0 and not with death by signal.
TEST_F(DemoOnX, InterruptTerminateAndHangupEndWithStatusZero)
{
    write_pictures(pattern(256, 256, 17), pattern(320, 240, 18), flat(320 * 240, 0));
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    // The runs share one server and go one after another. Each must have exited before the next
    // starts, or the wait for a frame could be met by the window of the run before.
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(), {},
                         {{"XDG_RUNTIME_DIR", ""}});
        // Makes sure that the signal reaches a demo that is already showing frames and not one
        // still starting up.
        ASSERT_TRUE(wait_for_frame(x, demo)) << demo.stderr_text();
        demo.signal(signal_number);
        EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0);
        // With an X11 display and no XDG_RUNTIME_DIR, nothing of a Wayland attempt shows.
        EXPECT_EQ(demo.stderr_text(), "");
    }
}

// The behaviours shared with Windows (demo_shared_test.cpp), with the program itself.
std::unique_ptr<DemoProcess> start_demo(const std::string& dir, const std::string& display,
                                        const std::vector<std::string>& args,
                                        const DemoProcess::Environment& env)
{
    return std::make_unique<DemoProcess>(DEMO_PATH, dir, display, args, env);
}

// Without a window manager the box has no keyboard focus: it is closed as a window.
void close_box(X11Probe& x)
{
    x.request_close_all();
    x.tap_key("Return");
}

const DemoLauncher LINUX_DEMO{"Linux", start_demo, EXIT_WAIT_MS, "\n", close_box};
INSTANTIATE_TEST_SUITE_P(Demo, DemoLaunched, ::testing::Values(LINUX_DEMO), launcher_name);

}  // namespace
