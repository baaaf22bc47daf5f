// The viewer's controls through the real demo on a real X server: a start time, a pause
// that holds exactly one frame, steps that land on their clock values, a resume that goes
// on from the frame held, and F12's picture against demo-render's frame.
#include <fstream>

#include "demo_fixture.h"
#include "support/run_command.h"

namespace {

constexpr int WAIT_FRAMES = 500;  // 20 ms apart: ten seconds for the screen to settle

// Each test starts its own X server and demo, drives the demo with keys and reads the result back
// from the screen, standard error or saved files. Expected frames come from drawer_, so no
// reference pictures are stored.
class DemoControls : public DemoOnX {
protected:
    void SetUp() override
    {
        DemoOnX::SetUp();
        write_patterns(31);
    }

    ::testing::AssertionResult shows_frame_of(X11Probe& x, std::uint32_t ticks, const char* name)
    {
        return DemoOnX::shows_frame_of(x, *drawer_, ticks, name);
    }

    // Waits until the window shows a frame other than the one given.
    std::vector<std::uint32_t> frame_other_than(X11Probe& x, const std::vector<std::uint32_t>& old)
    {
        // An empty result means that no other frame came in time, so callers must check for it. A
        // window that can't be read yet gives an empty frame, which would differ from the old one
        // and pass for movement; hence the first half of the condition.
        for (int i = 0; i < WAIT_FRAMES; ++i) {
            std::vector<std::uint32_t> frame = window_frame(x);
            if (!frame.empty() && frame != old) return frame;
            sleep_ms(20);
        }
        return {};
    }
};

TEST_F(DemoControls, PausedAtATimeStepsLandOnTheirClockValuesAndSpaceResumesFromTheFrame)
{
    Xvfb x_server(640, 480, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    constexpr std::uint32_t T = 123456;
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(),
                     {"--window", "--scale", "1", "--time", std::to_string(T), "--paused"});
    ASSERT_TRUE(shows_frame_of(x, T, "paused-start")) << demo.stderr_text();

    // While paused a refresh is 1000/60 ms rounded, counted from where the steps began.
    const struct {
        const char* key;
        // The sum is rounded, not each step: one refresh is 16.67, so 17, two are 33.33, so 33,
        // and three are 50, where adding 17 three times would give 51. Prior and Next move by 1000
        // and keep the count of refreshes, so the Left after them goes from two refreshes to one,
        // T + 17.
        std::uint32_t ticks;
    } steps[] = {{"Right", T + 17},   {"Right", T + 33}, {"Right", T + 50}, {"Left", T + 33},
                 {"Prior", T + 1033}, {"Next", T + 33},  {"Left", T + 17},  {"Left", T}};
    // Each value builds on the keys before it, so the first miss ends the test rather than failing
    // the rest of the table too.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        x.tap_key(step.key);
        ASSERT_TRUE(shows_frame_of(x, step.ticks, "paused-step"));
    }
    sleep_ms(1000);
    EXPECT_TRUE(window_frame(x) == drawer_->frame_at(T)) << "a second later, the same frame";

    // Space: the animation goes on from the frame held, not from where the clock has got;
    // Space again freezes it, and two screenshots a second apart are equal. The frames are
    // looked up afterwards: the search draws many frames, which takes time.
    const std::uint32_t before = boot_ticks();
    x.tap_key("space");
    const std::vector<std::uint32_t> moving = frame_other_than(x, window_frame(x));
    ASSERT_FALSE(moving.empty()) << "the animation did not start again";
    x.tap_key("space");
    // Gives the second Space time to take effect; a frame taken while still running would differ
    // from the later one.
    sleep_ms(300);
    const std::vector<std::uint32_t> frozen = window_frame(x);
    // Taken before the next sleep, which would otherwise widen the searched range by a second in
    // which nothing should move.
    const std::uint32_t running_at_most = boot_ticks() - before;
    sleep_ms(1000);
    EXPECT_TRUE(window_frame(x) == frozen) << "the paused screen changed";

    bool found = false;
    // The range starts at the held value T and spans only the time since Space, so the second
    // slept while paused is not in it.
    const std::uint32_t resumed = matching_ticks(moving, T, T + running_at_most, &found);
    EXPECT_TRUE(found) << "no frame of the run from " << T << " to " << T + running_at_most << ": "
                       << save_picture("resumed", moving, FRAME_WIDTH, FRAME_HEIGHT);
    // Searching from the resumed value also rejects a freeze that jumps back. The call overwrites
    // found, so the first result has to be checked before it.
    matching_ticks(frozen, resumed, T + running_at_most, &found);
    EXPECT_TRUE(found) << "frozen on no frame from " << resumed << " to " << T + running_at_most
                       << ": " << save_picture("frozen", frozen, FRAME_WIDTH, FRAME_HEIGHT);

    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
}

TEST_F(DemoControls, F12SavesDemoRendersFrameOfTheClockValueItNamesWithoutReplacingAFile)
{
    // The user-dirs file of XDG_CONFIG_HOME names the pictures folder, under $HOME.
    const fs::path home = dir_ / "home";
    fs::create_directories(home / "config");
    fs::create_directories(home / "My Shots");
    // $HOME is written literally, for the demo to expand, and the folder's name has a space, so
    // the quoted value must be taken whole.
    std::ofstream(home / "config/user-dirs.dirs")
        << "# written by a test\nXDG_PICTURES_DIR=\"$HOME/My Shots\"\n";
    constexpr std::uint32_t T = 98765;
    // Occupies the name that the start time would give. The step to T + 17 makes the right name
    // demo-98782.png, and this file must keep its contents.
    std::ofstream(home / "My Shots/demo-98765.png") << "kept";

    Xvfb x_server(640, 480, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(),
                     {"--window", "--scale", "1", "--time", std::to_string(T), "--paused"},
                     {{"HOME", home.string()}, {"XDG_CONFIG_HOME", (home / "config").string()}});
    ASSERT_TRUE(shows_frame_of(x, T, "f12-paused")) << demo.stderr_text();
    x.tap_key("Right");
    ASSERT_TRUE(shows_frame_of(x, T + 17, "f12-step"));
    x.tap_key("F12");
    std::string path;
    std::uint32_t named = 0;
    for (int i = 0; i < WAIT_FRAMES && path.empty(); ++i) {
        sleep_ms(20);
        path = saved_frame_path(demo.stderr_text(), &named);
    }
    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
    ASSERT_FALSE(path.empty()) << demo.stderr_text();
    EXPECT_EQ(named, T + 17);
    EXPECT_EQ(path, (home / "My Shots/demo-98782.png").string());
    EXPECT_EQ(read_file(home / "My Shots/demo-98765.png"), "kept");

    // Renders the value the demo reported, not T + 17, so the picture is held to its own name.
    // Whole files are compared, so the PNG encoding must agree as well as the pixels.
    const Outcome rendered =
        run_in(dir_, std::string("'") + DEMO_RENDER_PATH + "' --data data --ticks " +
                         std::to_string(named) + " --out expected.png");
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_TRUE(read_file(path) == read_file(dir_ / "expected.png"))
        << "F12's picture is not demo-render's frame of " << named;
}

TEST_F(DemoControls, F12WithoutAPicturesFolderSavesIntoTheWorkingDirectory)
{
    const fs::path home = dir_ / "bare-home";  // no user-dirs file, no Pictures
    fs::create_directory(home);
    Xvfb x_server(640, 480, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(),
                     {"--window", "--scale", "1", "--time", "500", "--paused"},
                     {{"HOME", home.string()}, {"XDG_CONFIG_HOME", ""}});
    ASSERT_TRUE(shows_frame_of(x, 500, "cwd-paused")) << demo.stderr_text();
    std::string err;
    // The clock is paused, so both presses want the same name and the second must get the suffix.
    // Waiting for each name before the next press keeps the two saves in order.
    for (const char* name : {"demo-500.png", "demo-500-2.png"}) {
        x.tap_key("F12");
        for (int i = 0; i < WAIT_FRAMES && err.find(name) == std::string::npos; ++i) {
            sleep_ms(20);
            err = demo.stderr_text();
        }
    }
    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
    EXPECT_EQ(err,
              "demo: saved the frame of clock value 500 as demo-500.png\n"
              "demo: saved the frame of clock value 500 as demo-500-2.png\n");
    EXPECT_TRUE(read_file(dir_ / "demo-500.png") == read_file(dir_ / "demo-500-2.png"));
    // The missing Pictures folder must not be created either.
    EXPECT_TRUE(fs::is_empty(home));
}

TEST_F(DemoControls, IntegerShowsFullscreenAtTheLargestWholeMultipleWithBlackAround)
{
    // 1024x768 takes the frame 3.2 times; --integer shows it 3 times, centred.
    Xvfb x_server(1024, 768, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    constexpr std::uint32_t T = 4242;
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(),
                     {"--integer", "--time", std::to_string(T), "--paused"});
    // 3 x 320 = 960 and 3 x 240 = 720; the margins are (1024 - 960) / 2 = 32 and (768 - 720) / 2 =
    // 24.
    const ClientArea inner{32, 24, 960, 720};
    const std::vector<Pixel> expected = drawer_->frame_at(T);
    Screenshot shot;
    std::vector<std::uint32_t> frame;
    for (int i = 0; i < WAIT_FRAMES && frame != expected; ++i) {
        sleep_ms(20);
        shot = x.screenshot();
        // Clearing keeps leftovers of a failed read from being compared. The loop stops on the
        // matching screenshot, and the border check below uses that same one.
        if (!frame_in(shot, inner, 3, &frame)) frame.clear();
    }
    ASSERT_TRUE(frame == expected)
        << demo.stderr_text()
        << " screen: " << save_picture("integer", shot.pixels, shot.width, shot.height);
    std::size_t lit_outside = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int px = 0; px < shot.width; ++px) {
            // Half-open bounds: columns 32 to 991 and rows 24 to 743 belong to the frame.
            const bool inside = px >= inner.x && px < inner.x + inner.width && y >= inner.y &&
                                y < inner.y + inner.height;
            if (!inside && shot.pixels[static_cast<std::size_t>(y) * shot.width + px] != 0) {
                ++lit_outside;
            }
        }
    }
    EXPECT_EQ(lit_outside, 0u) << "black around the frame";
    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
}

TEST_F(DemoControls, FpsPutsTheRateAfterTheTitle)
{
    Xvfb x_server(640, 480, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display(),
                     {"--window", "--scale", "1", "--fps"});
    std::string title;
    for (int i = 0; i < WAIT_FRAMES && title.empty(); ++i) {
        sleep_ms(20);
        title = x.window_title_starting(std::string(TITLE) + " - ");
    }
    ASSERT_FALSE(title.empty()) << demo.stderr_text();
    // The 3 skips " - ". For a rate of "60 fps" the size is 6, the last four characters are " fps"
    // and the first non-digit is at 2, which is 6 - 4.
    const std::string rate = title.substr(std::string(TITLE).size() + 3);
    // Must come first: below four characters the unsigned subtraction would wrap and substr would
    // throw. Exactly four would leave no digit.
    ASSERT_GT(rate.size(), 4u) << title;
    EXPECT_EQ(rate.substr(rate.size() - 4), " fps") << title;
    EXPECT_EQ(rate.find_first_not_of("0123456789"), rate.size() - 4) << title;
    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
}

}  // namespace
