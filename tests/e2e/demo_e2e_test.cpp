// The real demo on a real X server: what it shows, how it ends, how it fails.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "app/pictures.h"
#include "app/frame.h"
#include "demo_process.h"
#include "jpeg_file.h"
#include "support/frame_drawer.h"
#include "x11_probe.h"
#include "xvfb.h"

namespace fs = std::filesystem;

namespace {

constexpr char TITLE[] = "software rendering examplecode by velto/zarnim";
constexpr int EXIT_WAIT_MS = 10000;

// Keeps a picture of a mismatch where the test log can point to it: a binary PPM file.
std::string save_picture(const std::string& name, const std::vector<std::uint32_t>& pixels,
                         int width, int height)
{
    fs::create_directories(E2E_FAILURE_DIR);
    const std::string path = std::string(E2E_FAILURE_DIR) + "/" + name + ".ppm";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "(could not save " + path + ")";
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (const std::uint32_t p : pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                      static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
    return path;
}

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::vector<std::uint32_t> flat(int count, std::uint32_t colour)
{
    return std::vector<std::uint32_t>(static_cast<std::size_t>(count), colour);
}

// Smooth colourful patterns, so that neighbouring clock values give different frames.
std::vector<std::uint32_t> pattern(int width, int height, unsigned seed)
{
    std::mt19937 rng(seed);
    const int a = 1 + static_cast<int>(rng() % 7), b = 1 + static_cast<int>(rng() % 5);
    std::vector<std::uint32_t> p(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t r = static_cast<std::uint32_t>((x * a + y) & 255);
            const std::uint32_t g = static_cast<std::uint32_t>((y * b + 3 * x) & 255);
            const std::uint32_t bl = static_cast<std::uint32_t>(((x ^ y) * 5) & 255);
            p[static_cast<std::size_t>(y) * width + x] = (r << 16) | (g << 8) | bl;
        }
    }
    return p;
}

class DemoOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern_[] = "/tmp/demo-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern_), nullptr);
        dir_ = pattern_;
        fs::create_directory(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write_pictures(const std::vector<std::uint32_t>& texture,
                        const std::vector<std::uint32_t>& image,
                        const std::vector<std::uint32_t>& text)
    {
        ASSERT_TRUE(jpeg_file_write((dir_ / "data/texture.jpg").string(), texture, 256, 256, 95));
        ASSERT_TRUE(jpeg_file_write((dir_ / "data/image.jpg").string(), image, 320, 240, 95));
        ASSERT_TRUE(jpeg_file_write((dir_ / "data/text.jpg").string(), text, 320, 240, 95));
    }

    // Waits until the demo's window is on the screen and shows a frame, and gives that
    // screenshot and the clock right after it. The screen can be black for a moment: a
    // paint request brings the chain's other buffer forward, black until the second
    // present.
    bool wait_for_frame(X11Probe& x, DemoProcess& demo, Screenshot* shot = nullptr,
                        std::uint32_t* taken = nullptr)
    {
        for (int i = 0; i < 1000 && demo.running(); ++i) {
            if (x.find_window(TITLE)) {
                Screenshot s = x.screenshot();
                const std::uint32_t after = boot_ticks();
                const bool drawn = std::any_of(s.pixels.begin(), s.pixels.end(),
                                               [](std::uint32_t p) { return p != 0; });
                if (drawn) {
                    if (shot) *shot = std::move(s);
                    if (taken) *taken = after;
                    return true;
                }
            }
            sleep_ms(10);
        }
        return false;
    }

    // The clock value, within [from, to], whose frame demo-render's code draws exactly as
    // the screen shows it; 0 with *found false when there is none.
    std::uint32_t matching_ticks(const Screenshot& shot, std::uint32_t from, std::uint32_t to,
                                 bool* found)
    {
        FrameDrawer drawer((dir_ / "data").string());
        *found = false;
        if (!drawer.loaded()) return 0;
        std::uint32_t ticks = to;
        for (; ticks - from <= to - from; --ticks) {
            if (drawer.frame_at(ticks) == shot.pixels) {
                *found = true;
                break;
            }
        }
        return ticks;
    }

    fs::path dir_;
};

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

TEST_F(DemoOnX, ScreenShowsTheFrameOfAClockValueDuringTheRun)
{
    write_pictures(pattern(256, 256, 1), pattern(320, 240, 2), pattern(320, 240, 3));
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    const std::uint32_t started = boot_ticks();
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display());
    Screenshot shot;
    std::uint32_t taken = 0;
    ASSERT_TRUE(wait_for_frame(x, demo, &shot, &taken)) << demo.stderr_text();
    bool found = false;
    const std::uint32_t ticks = matching_ticks(shot, started, taken, &found);
    if (!found) {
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

TEST_F(DemoOnX, ClosingTheWindowEndsWithStatusZero)
{
    write_pictures(pattern(256, 256, 4), pattern(320, 240, 5), flat(320 * 240, 0));
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display());
    ASSERT_TRUE(wait_for_frame(x, demo)) << demo.stderr_text();
    x.request_close(x.find_window(TITLE));
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
}

TEST_F(DemoOnX, MissingBackgroundStopsBeforeTheTextAndTheWindow)
{
    write_pictures(pattern(256, 256, 6), pattern(320, 240, 7), flat(320 * 240, 0));
    fs::remove(dir_ / "data/image.jpg");
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (dir_ / "data/text.jpg").c_str(), IN_OPEN | IN_ACCESS), 0);

    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display());
    // The message box waits for the user: dismiss it as one would.
    bool demo_window_seen = false;
    for (int i = 0; i < 400 && demo.running(); ++i) {
        demo_window_seen = demo_window_seen || x.find_window(TITLE) != 0;
        if (demo.stderr_text().find("could not load texture") != std::string::npos) {
            x.request_close_all();
            x.tap_key("Return");
        }
        sleep_ms(25);
    }
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 1);
    EXPECT_EQ(demo.stderr_text(), "could not load texture\n");
    EXPECT_FALSE(demo_window_seen);
    char events[4096];
    EXPECT_LE(read(watch, events, sizeof events), 0) << "text.jpg was opened";
    close(watch);
}

TEST_F(DemoOnX, NoDisplayAtAll)
{
    write_pictures(pattern(256, 256, 8), pattern(320, 240, 9), flat(320 * 240, 0));
    DemoProcess demo(DEMO_PATH, dir_.string(), "");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 1);
    // The video libraries may say why they found no display before the demo's own line.
    const std::string err = demo.stderr_text();
    const std::string line = "could not initialize directdraw\n";
    ASSERT_GE(err.size(), line.size()) << err;
    EXPECT_EQ(err.substr(err.size() - line.size()), line) << err;
}

}  // namespace
