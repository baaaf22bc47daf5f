// The window under a real window manager, openbox on a 1024x600 screen, which draws a
// frame of its own around the window and places windows by their frame: the frame stays
// where it was over fullscreen round trips, and a fullscreen asked for from outside the
// demo (a key sent to its window by another program, the window manager's own request)
// gives one switch and no train of them.
#include <memory>

#include "demo_fixture.h"

// Where a test names a frame that differs.
static std::ostream& operator<<(std::ostream& out, const ClientArea& a)
{
    return out << a.width << "x" << a.height << " at " << a.x << "," << a.y;
}

namespace {

constexpr int SCREEN_W = 1024;
constexpr int SCREEN_H = 600;
constexpr int WINDOW_W = 640;  // --scale 2, which fits with any frame
constexpr int WINDOW_H = 480;

class DemoUnderOpenbox : public DemoOnX {
protected:
    void SetUp() override
    {
        DemoOnX::SetUp();
        write_pictures(pattern(256, 256, 41), pattern(320, 240, 42), pattern(320, 240, 43));
        ASSERT_FALSE(x_server_.display().empty());
        // In a folder of its own, so that its standard error is not the demo's.
        const fs::path manager_dir = dir_ / "manager";
        fs::create_directory(manager_dir);
        manager_ =
            std::make_unique<DemoProcess>(OPENBOX_PATH, manager_dir.string(), x_server_.display());
        // A window made while the manager starts up can be left unmanaged, and SDL waits
        // for its mapping for ever: the demo starts once a window of the test's own has
        // been framed.
        ASSERT_TRUE(x_.window_manager_frames_windows()) << manager_->stderr_text();
    }

    // Waits until the demo shows a window of width x height that has settled (a frame
    // drawn in it, and the same place on two looks 50 ms apart: the demo places a window
    // after making it); gives its id and its outer frame.
    bool wait_for_window(DemoProcess& demo, int width, int height, unsigned long* id,
                         ClientArea* frame)
    {
        std::vector<std::uint32_t> shown;
        std::uint32_t taken = 0;
        if (width == WINDOW_W && !wait_for_window_frame(x_, demo, width, height, &shown, &taken)) {
            const Screenshot shot = x_.screenshot();
            std::fprintf(
                stderr, "no frame shown in the window: %s\n",
                save_picture("openbox-screen", shot.pixels, shot.width, shot.height).c_str());
            return false;
        }
        ClientArea before{-1, -1, 0, 0};
        for (int i = 0; i < 100; ++i, sleep_ms(50)) {
            if (!look_at_window(demo, width, height, id, frame)) return false;
            if (*frame == before) return true;
            before = *frame;
        }
        return false;
    }

    // Looks for a window of width x height, waiting up to 5 s; gives its id and its outer
    // frame, the inside grown by the _NET_FRAME_EXTENTS that the manager puts on it (none
    // on a fullscreen window).
    bool look_at_window(DemoProcess& demo, int width, int height, unsigned long* id,
                        ClientArea* frame)
    {
        for (int i = 0; i < 500 && demo.running(); ++i, sleep_ms(10)) {
            *id = x_.find_window(TITLE);
            ClientArea inside;
            if (*id == 0 || !x_.client_area(*id, &inside) || inside.width != width ||
                inside.height != height) {
                continue;
            }
            const std::vector<unsigned long> extents = x_.cardinals(*id, "_NET_FRAME_EXTENTS");
            const bool full = width == SCREEN_W && height == SCREEN_H;
            if (!full && extents.size() != 4) continue;  // not framed yet
            const int left = full ? 0 : static_cast<int>(extents[0]);
            const int right = full ? 0 : static_cast<int>(extents[1]);
            const int top = full ? 0 : static_cast<int>(extents[2]);
            const int bottom = full ? 0 : static_cast<int>(extents[3]);
            *frame = ClientArea{inside.x - left, inside.y - top, inside.width + left + right,
                                inside.height + top + bottom};
            return true;
        }
        return false;
    }

    // The demo's window after a switch to the screen's size, and that it is still that
    // one window, there, five seconds later: no switch came after it.
    void expect_one_switch_to_fullscreen(DemoProcess& demo)
    {
        unsigned long full = 0;
        ClientArea frame;
        ASSERT_TRUE(wait_for_window(demo, SCREEN_W, SCREEN_H, &full, &frame)) << demo.stderr_text();
        int changes = 0;
        for (int i = 0; i < 50; ++i, sleep_ms(100)) {
            unsigned long now = 0;
            ClientArea now_frame;
            if (!look_at_window(demo, SCREEN_W, SCREEN_H, &now, &now_frame) || now != full ||
                now_frame != frame) {
                ++changes;
            }
        }
        EXPECT_EQ(changes, 0) << "the window changed after the switch";
        EXPECT_EQ(frame, (ClientArea{0, 0, SCREEN_W, SCREEN_H}));
    }

    Xvfb x_server_{SCREEN_W, SCREEN_H, 24};
    X11Probe x_{x_server_.display()};
    std::unique_ptr<DemoProcess> manager_;
};

// Alt+Enter three times there and back: the frame comes back where it first was, at its
// size (openbox placed the frame's corner at the inside's place, 20 px lower each time).
TEST_F(DemoUnderOpenbox, FullscreenRoundTripsLeaveTheFrameWhereItWas)
{
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server_.display(), {"--window"});
    unsigned long id = 0;
    ClientArea first;
    ASSERT_TRUE(wait_for_window(demo, WINDOW_W, WINDOW_H, &id, &first)) << demo.stderr_text();
    for (int trip = 1; trip <= 3; ++trip) {
        SCOPED_TRACE("round trip " + std::to_string(trip));
        ClientArea frame;
        x_.tap_key_with("Alt_L", "Return");
        ASSERT_TRUE(wait_for_window(demo, SCREEN_W, SCREEN_H, &id, &frame));
        x_.tap_key_with("Alt_L", "Return");
        ASSERT_TRUE(wait_for_window(demo, WINDOW_W, WINDOW_H, &id, &frame));
        EXPECT_EQ(frame, first);
    }
    x_.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
}

// A fullscreen asked for from outside the paused demo: F11 sent to its window by another
// program (xdotool key --window, which sends the press to that window and the release
// too, or leaves the key down when the window has gone by then), and the window manager's
// fullscreen, asked for as its key or a panel's menu asks. Either gives one switch, and
// the window stays fullscreen; once the key is up, F11 brings the window back where it
// was.
TEST_F(DemoUnderOpenbox, FullscreenAskedFromOutsideSwitchesOnce)
{
    const std::string xdotool = "DISPLAY=" + x_server_.display() + " xdotool ";
    for (const bool by_manager : {false, true}) {
        SCOPED_TRACE(by_manager ? "the window manager's fullscreen" : "F11 sent to the window");
        DemoProcess demo(DEMO_PATH, dir_.string(), x_server_.display(), {"--window", "--paused"});
        unsigned long id = 0;
        ClientArea first;
        ASSERT_TRUE(wait_for_window(demo, WINDOW_W, WINDOW_H, &id, &first)) << demo.stderr_text();
        if (by_manager) {
            x_.ask_window_manager_fullscreen(id);
        } else {
            // Its status: the release fails where the window is gone before it.
            [[maybe_unused]] const int sent = std::system(
                (xdotool + "key --window " + std::to_string(id) + " F11 2>/dev/null").c_str());
        }
        expect_one_switch_to_fullscreen(demo);
        ASSERT_EQ(std::system((xdotool + "keyup F11").c_str()), 0);
        x_.tap_key("F11");
        ClientArea frame;
        ASSERT_TRUE(wait_for_window(demo, WINDOW_W, WINDOW_H, &id, &frame)) << demo.stderr_text();
        EXPECT_EQ(frame, first);
        x_.tap_key("Escape");
        EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
    }
}

// With no pictures anywhere, the failure box of a demo installed on its own: it fits the
// 1024x600 screen, at most about 60 % of its width (the line that names the folders tried
// is wrapped, and its end, the hint, is on the screen), and Return or Escape presses its
// OK, ending the run with status 1.
TEST_F(DemoUnderOpenbox, FailureBoxFitsTheScreenAndAKeyPressesOk)
{
    const fs::path bin = dir_ / "prefix/bin";
    fs::create_directories(bin);
    fs::copy_file(DEMO_PATH, bin / "demo");
    fs::remove_all(dir_ / "data");
    for (const char* key : {"Return", "Escape"}) {
        SCOPED_TRACE(key);
        DemoProcess demo((bin / "demo").string(), dir_.string(), x_server_.display(), {"--window"});
        unsigned long box = 0;
        for (int i = 0; i < 500 && demo.running() && box == 0; ++i, sleep_ms(10)) {
            box = x_.find_window("Error");
        }
        ASSERT_NE(box, 0u) << demo.stderr_text();
        sleep_ms(300);  // mapped, framed and focused
        ClientArea inside;
        ASSERT_TRUE(x_.client_area(box, &inside));
        EXPECT_GE(inside.x, 0);
        EXPECT_LE(inside.x + inside.width, SCREEN_W);
        EXPECT_LE(inside.width, SCREEN_W * 6 / 10 + 10) << "the box is " << inside;
        EXPECT_LE(inside.y + inside.height, SCREEN_H);
        x_.tap_key(key);
        EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 1);
        const std::string err = demo.stderr_text();
        EXPECT_NE(err.find("; name the pictures' folder with --data DIR\ncould not load texture\n"),
                  std::string::npos)
            << err;
        EXPECT_EQ(err.find("/../"), std::string::npos) << err;
    }
}

}  // namespace
