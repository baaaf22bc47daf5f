// The demo on a Wayland compositor, with no X11 display given to it: SDL's Wayland driver
// draws it, the compositor's output shows a frame of the run pixel for pixel, and Escape
// ends it with status 0. Nothing is said on stderr: the window decorations' library
// complains there for each window when it finds no plugin to draw them with.
#include "demo_fixture.h"
#include "weston.h"

namespace {

TEST_F(DemoOnX, OnWaylandAloneTheOutputShowsAFrameOfTheRunAndEscapeEnds)
{
    write_pictures(pattern(256, 256, 21), pattern(320, 240, 22), pattern(320, 240, 23));
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    const fs::path runtime = dir_ / "runtime";
    fs::create_directory(runtime);
    Weston weston(x_server.display(), runtime.string(), 320, 240);
    ASSERT_TRUE(weston.ready());
    X11Probe x(x_server.display());
    // The compositor gives the keyboard to the client under the pointer.
    x.move_pointer(160, 120);

    const std::uint32_t started = boot_ticks();
    // Under AddressSanitizer the leak check is off for this run alone: SDL's Wayland
    // driver leaves allocations of libwayland, libdecor and the modules it loads and
    // unloads behind at its quit, which no suppression by library can name once they are
    // unloaded. The demo's own code is the same on X11, where its leaks are checked.
    DemoProcess demo(DEMO_PATH, dir_.string(), "", {},
                     {{"WAYLAND_DISPLAY", weston.socket()},
                      {"XDG_RUNTIME_DIR", runtime.string()},
                      {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    bool found = false;
    Screenshot shot;
    for (int i = 0; i < 300 && demo.running() && !found; ++i) {
        shot = x.screenshot();
        const std::uint32_t taken = boot_ticks();
        if (std::any_of(shot.pixels.begin(), shot.pixels.end(),
                        [](std::uint32_t p) { return p; })) {
            matching_ticks(shot, started, taken, &found);
        }
        if (!found) sleep_ms(20);
    }
    EXPECT_TRUE(found) << demo.stderr_text() << " output: "
                       << save_picture("wayland-actual", shot.pixels, shot.width, shot.height);
    x.move_pointer(161, 121);
    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
    EXPECT_EQ(demo.stderr_text(), "");
}

}  // namespace
