// demo.exe under Wine on a real X server: the real window services and DirectDraw show a
// frame of the run, Escape and the window's close end it, and start-up failures are
// reported as on Linux.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "demo_launcher.h"
#include "scaled_frame.h"
#include "support/icon_file.h"
#include "tests/app/png_pixels.h"
#include "wine_env.h"
#include "wine_thread.h"

namespace {

// Wine's start, with its desktop process, comes on top of the demo's own.
constexpr int WINE_EXIT_WAIT_MS = 20000;
// A switch may come into effect a little before the test sees its window.
constexpr std::uint32_t WINE_TICK_SLACK_MS = 500;

// Wine's GetTickCount: milliseconds of the boot's unadjusted monotonic clock, which
// counts no suspended time and takes no time-keeping corrections.
std::uint32_t wine_ticks()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_RAW, &ts);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u);
}

timespec monotonic_now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts;
}

double seconds_since(const timespec& start)
{
    const timespec now = monotonic_now();
    return static_cast<double>(now.tv_sec - start.tv_sec) +
           static_cast<double>(now.tv_nsec - start.tv_nsec) / 1e9;
}

// demo.exe under Wine.
std::unique_ptr<DemoProcess> start_exe(const std::string& dir, const std::string& display,
                                       const std::vector<std::string>& args,
                                       const DemoProcess::Environment& env)
{
    std::vector<std::string> wine_args{DEMO_EXE};
    wine_args.insert(wine_args.end(), args.begin(), args.end());
    return std::make_unique<DemoProcess>(WINE_PATH, dir, display, wine_args, env);
}

// Each test has an X server of its own, and Wine's desktop keeps the first it meets: every
// test starts and ends without a Wine server.
void wine_fresh()
{
    wine_use_prefix();
    wine_stop();
}

void press_return(X11Probe& x) { x.tap_key("Return"); }

// The behaviours shared with Linux (demo_shared_test.cpp).
const DemoLauncher WINE_DEMO{"Wine",       start_exe,  WINE_EXIT_WAIT_MS, "\r\n",
                             press_return, wine_fresh, wine_stop};
INSTANTIATE_TEST_SUITE_P(DemoExe, DemoLaunched, ::testing::Values(WINE_DEMO), launcher_name);

class DemoExe : public DemoOnX {
protected:
    void SetUp() override
    {
        DemoOnX::SetUp();
        wine_fresh();
    }
    void TearDown() override
    {
        wine_stop();
        DemoOnX::TearDown();
    }

    std::unique_ptr<DemoProcess> start(const Xvfb& x_server,
                                       const std::vector<std::string>& args = {},
                                       const DemoProcess::Environment& env = {})
    {
        return start_exe(dir_.string(), x_server.display(), args, env);
    }

    // Presses the key (with the modifier, where given) until a new window of the demo is on
    // the screen: right after a switch the new window may not have the keyboard yet. A
    // switch takes Wine two seconds without a window manager (it waits that long for the
    // old window's withdrawal), so the key is pressed again only after four.
    static bool switch_modes(X11Probe& x, DemoProcess& demo, const char* modifier, const char* key)
    {
        const unsigned long before = x.find_window(TITLE);
        unsigned long now = before;
        for (int i = 0; i < 480 && demo.running() && (now == before || now == 0); ++i) {
            if (i % 160 == 0) modifier ? x.tap_key_with(modifier, key) : x.tap_key(key);
            sleep_ms(25);
            now = x.find_window(TITLE);
        }
        return now != before && now != 0;
    }

    // Waits until the screen shows a frame, not all black, scaled into place with black
    // around it, and checks that the demo's code draws that frame for a clock value from
    // from on.
    ::testing::AssertionResult wait_for_scaled_frame(X11Probe& x, DemoProcess& demo,
                                                     const ScaleRect& place, std::uint32_t from,
                                                     const char* name)
    {
        std::vector<std::uint32_t> frame;
        std::uint32_t taken = 0;
        bool seen = false;
        for (int i = 0; i < 500 && demo.running() && !seen; ++i) {
            if (x.find_window(TITLE)) {
                const Screenshot shot = x.screenshot();
                taken = wine_ticks();
                seen = frame_scaled_in(shot, place, &frame) &&
                       std::any_of(frame.begin(), frame.end(), [](std::uint32_t p) { return p; });
            }
            if (!seen) sleep_ms(20);
        }
        if (!seen) {
            const Screenshot shot = x.screenshot();
            return ::testing::AssertionFailure()
                   << "no frame scaled to " << place.w << "x" << place.h << " at " << place.x << ","
                   << place.y << ": " << demo.stderr_text()
                   << " screen: " << save_picture(name, shot.pixels, shot.width, shot.height);
        }
        bool found = false;
        matching_ticks(frame, from, taken, &found);
        if (found) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "no frame of the run since " << from << ": "
               << save_picture(name, frame, FRAME_WIDTH, FRAME_HEIGHT);
    }

    // Waits for the message box's text on stderr, then dismisses the box as a user would.
    // Returns the exit status.
    int dismiss_box_after(X11Probe& x, DemoProcess& demo, const std::string& text)
    {
        for (int i = 0; i < 800 && demo.running(); ++i) {
            if (demo.stderr_text().find(text) != std::string::npos) x.tap_key("Return");
            sleep_ms(25);
        }
        return demo.wait_exit(WINE_EXIT_WAIT_MS);
    }
};

TEST_F(DemoExe, FullscreenShowsAFrameOfTheRunAndEscapeEnds)
{
    write_pictures(pattern(256, 256, 11), pattern(320, 240, 12), pattern(320, 240, 13));
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    const std::uint32_t started = wine_ticks();
    const auto demo = start(x_server);
    Screenshot shot;
    std::uint32_t taken = 0;
    ASSERT_TRUE(wait_for_frame(x, *demo, &shot, &taken, wine_ticks)) << demo->stderr_text();
    ASSERT_EQ(shot.width, FRAME_WIDTH);
    ASSERT_EQ(shot.height, FRAME_HEIGHT);
    EXPECT_TRUE(is_frame_of_run(shot, started, taken, "wine-screen"));

    x.tap_key("Escape");
    EXPECT_EQ(demo->wait_exit(WINE_EXIT_WAIT_MS), 0) << demo->stderr_text();
}

// A 16-bit X screen of the frame's size: Wine answers DD_OK for the 24-bit mode that it
// does not list, and its flip chain of that depth faulted inside Wine (status 5). Our
// DirectDraw takes only the modes listed, so the chain is made at 16 bits and the run
// shows its frames in the screen's own mode until Escape.
TEST_F(DemoExe, On16BitScreensTheFullscreenModeIsTheScreensOwn)
{
    write_pictures(pattern(256, 256, 11), pattern(320, 240, 12), pattern(320, 240, 13));
    Xvfb x_server(320, 240, 16);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    const auto demo = start(x_server);
    Screenshot shot;
    ASSERT_TRUE(wait_for_frame(x, *demo, &shot, nullptr, wine_ticks)) << demo->stderr_text();
    EXPECT_EQ(shot.width, FRAME_WIDTH);
    x.tap_key("Escape");
    EXPECT_EQ(demo->wait_exit(WINE_EXIT_WAIT_MS), 0) << demo->stderr_text();
    EXPECT_EQ(demo->stderr_text().find("no 320x240 mode"), std::string::npos)
        << demo->stderr_text();
}

// The desktop keeps its mode; the frame reaches the client area wherever the window is,
// scaled by the demo itself, so that it is sharp at scale 2 too (a stretching blit of the
// driver's would filter it); a window sized by hand keeps it at the largest whole
// multiple that fits, centred, black around it.
TEST_F(DemoExe, WindowShowsTheFrameSharpAndCentredAtAnySizeAndEscapeEnds)
{
    write_pictures(pattern(256, 256, 20), pattern(320, 240, 21), pattern(320, 240, 22));
    Xvfb x_server(1280, 1024, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    const std::uint32_t started = wine_ticks();
    const auto demo = start(x_server, {"--window", "--scale", "2"});
    std::uint32_t ticks = 0;
    ASSERT_TRUE(wait_for_run_frame(x, *demo, 2 * FRAME_WIDTH, 2 * FRAME_HEIGHT, started, &ticks,
                                   wine_ticks));

    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1100, 700}, Size{500, 900}, Size{961, 721}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const unsigned long window = x.find_window(TITLE);
        x.resize_window(window, size.width, size.height);
        ClientArea area;
        for (int i = 0; i < 200 && !(x.client_area(window, &area) && area.width == size.width &&
                                     area.height == size.height);
             ++i) {
            sleep_ms(20);
        }
        ASSERT_EQ(area.width, size.width);
        ASSERT_EQ(area.height, size.height);
        const ScaleRect fit = scale_fit_integer(FRAME_WIDTH, FRAME_HEIGHT, area.width, area.height);
        const ScaleRect place{area.x + fit.x, area.y + fit.y, fit.w, fit.h};
        const std::uint32_t resized = wine_ticks();
        // The whole screen: the window at the top-left, black around the frame in it, and
        // nothing else on the screen.
        EXPECT_TRUE(
            wait_for_scaled_frame(x, *demo, place, resized - WINE_TICK_SLACK_MS, "wine-resized"));
    }
    x.tap_key("Escape");
    EXPECT_EQ(demo->wait_exit(WINE_EXIT_WAIT_MS), 0) << demo->stderr_text();
}

// The window class's icon is the one in demo.exe's resources, which Wine hands to the X
// server at the system's icon size, 32x32, pixel for pixel.
TEST_F(DemoExe, WindowCarriesTheIconOfTheProgramsResources)
{
    write_pictures(pattern(256, 256, 23), pattern(320, 240, 24), pattern(320, 240, 25));
    Xvfb x_server(640, 480, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    const auto demo = start(x_server, {"--window", "--scale", "1"});
    ASSERT_TRUE(wait_for_frame(x, *demo, nullptr, nullptr, wine_ticks)) << demo->stderr_text();

    const std::vector<unsigned long> expected = icon_of_size(DEMO_DATA_DIR, 32);
    ASSERT_EQ(expected.size(), 32u * 32u);
    const std::vector<unsigned long> icons = x.cardinals(x.find_window(TITLE), "_NET_WM_ICON");
    // Width, height and the pixels of each size, one after the other.
    bool found = false;
    for (std::size_t at = 0; at + 2 <= icons.size() && !found;) {
        const std::size_t count = icons[at] * icons[at + 1];
        if (icons[at] == 32 && icons[at + 1] == 32 && at + 2 + count <= icons.size()) {
            const std::vector<unsigned long> shown(icons.begin() + at + 2,
                                                   icons.begin() + at + 2 + count);
            EXPECT_EQ(shown, expected);
            found = true;
        }
        at += 2 + count;
    }
    EXPECT_TRUE(found) << "no 32x32 icon among " << icons.size() << " words";

    x.tap_key("Escape");
    EXPECT_EQ(demo->wait_exit(WINE_EXIT_WAIT_MS), 0) << demo->stderr_text();
}

// The first window fits the screen's work area on Windows too, centred on it: the system's
// own frame is around it, so only the client area's size and its centring across are
// exact. (Wine filters a stretching blit: the frame in it is not compared.)
TEST_F(DemoExe, FirstWindowFitsTheScreenAndOpensCentred)
{
    write_pictures(pattern(256, 256, 28), pattern(320, 240, 29), pattern(320, 240, 30));
    Xvfb x_server(1920, 1080, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    const auto demo = start(x_server, {"--window", "--scale", "8"});
    ClientArea area;
    bool sized = false;
    for (int i = 0; i < 800 && demo->running() && !sized; ++i) {
        sized = x.client_area(x.find_window(TITLE), &area) && area.width == 4 * FRAME_WIDTH &&
                area.height == 4 * FRAME_HEIGHT;
        if (!sized) sleep_ms(25);
    }
    ASSERT_TRUE(sized) << demo->stderr_text();
    EXPECT_EQ(area.x, (1920 - 4 * FRAME_WIDTH) / 2);
    EXPECT_GT(area.y, 0);
    EXPECT_LT(area.y + area.height, 1080);
    x.tap_key("Escape");
    EXPECT_EQ(demo->wait_exit(WINE_EXIT_WAIT_MS), 0) << demo->stderr_text();
    EXPECT_EQ(demo->stderr_text(),
              "demo: a window of 2560x1920 (--scale 8) does not fit the screen's work area of "
              "1920x1080; it opens at --scale 4, 1280x960\r\n");
}

// Alt+Enter gives the display back and opens a window; F11 takes the fullscreen mode
// again from the real DirectDraw, and the frames of the run come back in it.
TEST_F(DemoExe, AltEnterGivesAWindowAndF11TheFullscreenModeBack)
{
    write_pictures(pattern(256, 256, 25), pattern(320, 240, 26), pattern(320, 240, 27));
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    const auto demo = start(x_server);
    ASSERT_TRUE(wait_for_frame(x, *demo)) << demo->stderr_text();
    struct Switch {
        const char* modifier;  // null: the key alone
        const char* key;
    };
    for (const Switch& step : {Switch{"Alt_L", "Return"}, Switch{nullptr, "F11"}}) {
        ASSERT_TRUE(switch_modes(x, *demo, step.modifier, step.key))
            << step.key << ": " << demo->stderr_text();
    }
    const std::uint32_t switched = wine_ticks();
    Screenshot shot;
    std::uint32_t taken = 0;
    ASSERT_TRUE(wait_for_frame(x, *demo, &shot, &taken, wine_ticks)) << demo->stderr_text();
    EXPECT_TRUE(is_frame_of_run(shot, switched - WINE_TICK_SLACK_MS, taken, "wine-switch"))
        << "after the switch back";
    x.tap_key("Escape");
    EXPECT_EQ(demo->wait_exit(WINE_EXIT_WAIT_MS), 0) << demo->stderr_text();
}

// Handed out as the build leaves it: demo.exe with its folder "data" beside it, started
// from anywhere else.
TEST_F(DemoExe, StartedElsewhereItFindsThePicturesBesideIt)
{
    for (const char* name : {"texture.jpg", "image.jpg", "text.jpg"}) {
        fs::copy_file(fs::path(DEMO_WINDOWS_BIN) / "data" / name, dir_ / "data" / name);
    }
    fs::create_directory(dir_ / "elsewhere");
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    const std::uint32_t started = wine_ticks();
    DemoProcess demo(WINE_PATH, (dir_ / "elsewhere").string(), x_server.display(), {DEMO_EXE});
    Screenshot shot;
    std::uint32_t taken = 0;
    ASSERT_TRUE(wait_for_frame(x, demo, &shot, &taken, wine_ticks)) << demo.stderr_text();
    EXPECT_TRUE(is_frame_of_run(shot, started, taken, "wine-beside"))
        << "the pictures beside the program";
    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(WINE_EXIT_WAIT_MS), 0) << demo.stderr_text();
}

// Wine offers the X screen's own size only: where 320x240 is refused at every depth the
// desktop keeps its mode, and the frame covers the screen at the largest size with its
// aspect kept, centred, black around it, every pixel one of the frame's. Alt+Enter gives
// a window there, and Alt+Enter again the scaled frame; the run goes on throughout. With
// --integer the frame is at the largest whole multiple instead (4 times on 1920x1080).
TEST_F(DemoExe, OnScreensWithoutThe320x240ModeTheFrameIsScaledAndAltEnterGoesThereAndBack)
{
    write_pictures(pattern(256, 256, 18), pattern(320, 240, 19), pattern(320, 240, 28));
    struct Screen {
        int width, height;
        ScaleRect place;
        const char* said;
        std::vector<std::string> args;
    };
    const Screen screens[] = {
        {640,
         480,
         {0, 0, 640, 480},
         "demo: the screen has no 320x240 mode; the frame is shown scaled to 640x480 in the "
         "middle of the 640x480 desktop\r\n",
         {}},
        {1920,
         1080,
         {240, 0, 1440, 1080},
         "demo: the screen has no 320x240 mode; the frame is shown scaled to 1440x1080 in the "
         "middle of the 1920x1080 desktop\r\n",
         {}},
        {1920,
         1080,
         {320, 60, 1280, 960},
         "demo: the screen has no 320x240 mode; the frame is shown scaled to 1280x960 in the "
         "middle of the 1920x1080 desktop\r\n",
         {"--integer"}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                     (screen.args.empty() ? "" : " " + screen.args[0]));
        wine_stop();
        Xvfb x_server(screen.width, screen.height, 24);
        ASSERT_FALSE(x_server.display().empty());
        X11Probe x(x_server.display());
        const std::uint32_t started = wine_ticks();
        const auto demo = start(x_server, screen.args);
        EXPECT_TRUE(wait_for_scaled_frame(x, *demo, screen.place, started, "wine-scaled"));

        ASSERT_TRUE(switch_modes(x, *demo, "Alt_L", "Return")) << demo->stderr_text();
        if (screen.width >= 2 * FRAME_WIDTH + 100) {
            std::uint32_t ticks = 0;
            EXPECT_TRUE(wait_for_run_frame(x, *demo, 2 * FRAME_WIDTH, 2 * FRAME_HEIGHT,
                                           wine_ticks() - WINE_TICK_SLACK_MS, &ticks, wine_ticks));
        }
        ASSERT_TRUE(switch_modes(x, *demo, "Alt_L", "Return")) << demo->stderr_text();
        EXPECT_TRUE(wait_for_scaled_frame(x, *demo, screen.place, wine_ticks() - WINE_TICK_SLACK_MS,
                                          "wine-scaled-again"));
        EXPECT_TRUE(demo->running());

        x.tap_key("Escape");
        EXPECT_EQ(demo->wait_exit(WINE_EXIT_WAIT_MS), 0) << demo->stderr_text();
        const std::string err = demo->stderr_text();
        const std::size_t said = err.find(screen.said);
        EXPECT_NE(said, std::string::npos) << err;
        EXPECT_EQ(err.find("no 320x240 mode", said + std::strlen(screen.said)), std::string::npos)
            << "said once, on the first fullscreen open: " << err;
    }
}

// The program's own thread waits for the refresh between presents instead of drawing
// frame after frame: a loop that never waits takes the whole of a core, and a busy
// machine can only lower the share a thread gets, so the bound holds on any machine
// without timing anything the demo does.
TEST_F(DemoExe, TheProgramsOwnThreadIsPacedInFullscreenAndInAWindow)
{
    write_pictures(pattern(256, 256, 29), pattern(320, 240, 30), pattern(320, 240, 31));
    const std::vector<std::string> modes[] = {{}, {"--window", "--scale", "2"}};
    for (const std::vector<std::string>& args : modes) {
        SCOPED_TRACE(args.empty() ? "fullscreen" : "window");
        wine_stop();
        Xvfb x_server(1920, 1080, 24);
        ASSERT_FALSE(x_server.display().empty());
        X11Probe x(x_server.display());
        const auto demo = start(x_server, args);
        ASSERT_TRUE(wait_for_frame(x, *demo)) << demo->stderr_text();
        const long before = wine_thread_cpu_ticks(demo->pid(), "demo.exe");
        ASSERT_GE(before, 0) << "no thread named demo.exe";
        const timespec start = monotonic_now();
        sleep_ms(3000);
        const long after = wine_thread_cpu_ticks(demo->pid(), "demo.exe");
        const double wall = seconds_since(start);
        const double busy = static_cast<double>(after - before) / sysconf(_SC_CLK_TCK);
        EXPECT_LT(busy / wall, 0.5) << busy << " s of processor time in " << wall << " s";
        // A window just opened may not have the keyboard yet; the pointer over it gives it.
        ClientArea area;
        if (x.client_area(x.find_window(TITLE), &area)) {
            x.move_pointer(area.x + area.width / 2, area.y + area.height / 2);
        }
        for (int i = 0; i < 400 && demo->running(); ++i) {
            if (i % 40 == 0) x.tap_key("Escape");
            sleep_ms(25);
        }
        EXPECT_EQ(demo->wait_exit(WINE_EXIT_WAIT_MS), 0) << demo->stderr_text();
    }
}

// Wine told to have no ddraw.dll: the library the display loads at run time is missing.
TEST_F(DemoExe, WithoutDdrawDllTheLoadIsTheReason)
{
    write_pictures(pattern(256, 256, 23), pattern(320, 240, 24), flat(320 * 240, 0));
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    const auto demo = start(x_server, {}, {{"WINEDLLOVERRIDES", "mscoree,mshtml,ddraw="}});
    EXPECT_EQ(dismiss_box_after(x, *demo, "could not initialize directdraw"), 1);
    const std::string err = demo->stderr_text();
    EXPECT_EQ(err.rfind("demo: ddraw.dll could not be loaded: ", 0), 0u) << err;
    const std::string last = "\r\ncould not initialize directdraw\r\n";
    ASSERT_GT(err.size(), last.size()) << err;
    EXPECT_EQ(err.substr(err.size() - last.size()), last) << err;
}

// The box that the system shows, as Wine's trace of it gives its text: the fixed message
// on the first line, the same reason as stderr's under it.
TEST_F(DemoExe, TheMessageBoxGivesTheReasonUnderItsText)
{
    write_pictures(pattern(256, 256, 31), pattern(320, 240, 32), flat(320 * 240, 0));
    const struct {
        const char* missing;  // a picture taken away; null: none
        const char* dll_overrides;
        const char* message;
        const char* box;  // as Wine traces the text, from its start
    } cases[] = {
        {"data/text.jpg", "mscoree,mshtml=", "could not load texture",
         "L\"could not load texture\\ndata/text.jpg: No such file or directory\""},
        {nullptr, "mscoree,mshtml,ddraw=", "could not initialize directdraw",
         "L\"could not initialize directdraw\\nddraw.dll could not be loaded: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.missing) fs::rename(dir_ / c.missing, dir_ / "kept.jpg");
        Xvfb x_server(320, 240, 24);
        ASSERT_FALSE(x_server.display().empty());
        X11Probe x(x_server.display());
        const auto demo =
            start(x_server, {},
                  {{"WINEDEBUG", "-all,trace+msgbox"}, {"WINEDLLOVERRIDES", c.dll_overrides}});
        EXPECT_EQ(dismiss_box_after(x, *demo, c.message), 1);
        const std::string err = demo->stderr_text();
        EXPECT_NE(err.find(std::string("trace:msgbox:MSGBOX_OnInit ") + c.box), std::string::npos)
            << err;
        if (c.missing) fs::rename(dir_ / "kept.jpg", dir_ / c.missing);
        wine_stop();
    }
}

// The viewer's keys through the real window services: paused at a time, a step, and F12
// into the user's Pictures folder as the shell names it, with the same line on stderr.
TEST_F(DemoExe, PausedStepAndF12SaveTheFrameIntoThePicturesFolder)
{
    write_pictures(pattern(256, 256, 40), pattern(320, 240, 41), pattern(320, 240, 42));
    FrameDrawer drawer((dir_ / "data").string());
    ASSERT_TRUE(drawer.loaded());
    const fs::path shots = dir_ / "shots";
    fs::create_directory(shots);
    const std::string folder_key =
        "'" WINE_PATH
        "' reg add "
        "'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders' "
        "/v 'My Pictures' /t REG_EXPAND_SZ /f /d '" +
        windows_path(shots) + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(("env -u DISPLAY " + folder_key).c_str()), 0);
    wine_stop();

    Xvfb x_server(640, 480, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    constexpr std::uint32_t T = 77000;
    const auto demo =
        start(x_server, {"--window", "--scale", "1", "--time", std::to_string(T), "--paused"});
    for (int i = 0; i < 1000 && demo->running() && !x.find_window(TITLE); ++i) sleep_ms(20);
    ASSERT_TRUE(shows_frame_of(x, drawer, T, "exe-paused")) << demo->stderr_text();
    x.tap_key("Right");
    ASSERT_TRUE(shows_frame_of(x, drawer, T + 17, "exe-step"));
    x.tap_key("F12");
    std::string path;
    std::uint32_t named = 0;
    for (int i = 0; i < 250 && path.empty(); ++i) {
        sleep_ms(20);
        path = saved_frame_path(demo->stderr_text(), &named);
    }
    x.tap_key("Escape");
    EXPECT_EQ(demo->wait_exit(WINE_EXIT_WAIT_MS), 0) << demo->stderr_text();
    EXPECT_EQ(named, T + 17) << demo->stderr_text();
    EXPECT_EQ(path, windows_path(shots) + "\\demo-77017.png");
    int width = 0, height = 0;
    const std::vector<Pixel> saved =
        png_pixels((shots / "demo-77017.png").string(), &width, &height);
    EXPECT_EQ(width, FRAME_WIDTH);
    EXPECT_EQ(height, FRAME_HEIGHT);
    EXPECT_TRUE(saved == drawer.frame_at(T + 17)) << "the saved picture is not the frame";
}
}  // namespace
