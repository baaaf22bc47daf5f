// The demo on a Wayland desktop as a user has one: weston's desktop shell nested on Xvfb,
// with a panel and libdecor's decorations, at output scales 1 and 2, with only
// WAYLAND_DISPLAY given. The screen shows frames of the run at whole blocks of physical
// pixels, switches of modes keep the run going, Escape and the close button end it, and
// the presenter commits at most once per frame callback, Mesa's OpenGL stays out of the
// process; a headless compositor (no seat) is refused with a line.
#include <fstream>
#include <sstream>

#include "demo_fixture.h"
#include "kwin.h"
#include "scaled_frame.h"
#include "weston.h"

namespace {

// The output's size in logical pixels; the X screen is that times the output's scale.
constexpr int OUTPUT_W = 640, OUTPUT_H = 480;
// The window of --window --scale 2 with its title bar fits inside it at both scales.
constexpr int WINDOWED_OUTPUT_W = 800, WINDOWED_OUTPUT_H = 600;
// What frame_on_screen looks for besides blocks of a size.
constexpr int FULLSCREEN = 0, EITHER_MODE = -1;

// A block of size x size screen pixels of one colour at (x, y).
bool uniform_block(const Screenshot& shot, int x, int y, int size)
{
    const std::uint32_t* row = &shot.pixels[static_cast<std::size_t>(y) * shot.width + x];
    for (int dy = 0; dy < size; ++dy, row += shot.width) {
        for (int dx = 0; dx < size; ++dx) {
            if (row[dx] != row[0]) return false;
        }
    }
    return true;
}

// A frame of 320x240 blocks of block x block pixels whose top-left corner lies at (x, y).
bool frame_of_blocks_at(const Screenshot& shot, int x, int y, int block)
{
    for (int fy = 0; fy < FRAME_HEIGHT; ++fy) {
        for (int fx = 0; fx < FRAME_WIDTH; ++fx) {
            if (!uniform_block(shot, x + fx * block, y + fy * block, block)) return false;
        }
    }
    return true;
}

// Moves *at down (or right, with dx) while the frame of blocks still holds a pixel or a
// block further on.
void slide(const Screenshot& shot, int block, int dx, int dy, int* x, int* y)
{
    const int w = FRAME_WIDTH * block, h = FRAME_HEIGHT * block;
    for (;;) {
        int step = 0;
        for (const int s : {1, block}) {
            const int nx = *x + dx * s, ny = *y + dy * s;
            if (nx + w <= shot.width && ny + h <= shot.height &&
                frame_of_blocks_at(shot, nx, ny, block)) {
                step = s;
                break;
            }
        }
        if (step == 0) return;
        *x += dx * step;
        *y += dy * step;
    }
}

// The place of the screen that holds a frame of whole blocks (a window's place is the
// compositor's choice); false when there is none. The first found may take in the title
// bar's lowest rows, uniform too, above the frame: it slides down and right while that
// still gives a frame, which the shadow below and beside the window never does.
bool find_frame_of_blocks(const Screenshot& shot, int block, ClientArea* area)
{
    const int w = FRAME_WIDTH * block, h = FRAME_HEIGHT * block;
    for (int y = 0; y + h <= shot.height; ++y) {
        for (int x = 0; x + w <= shot.width; ++x) {
            if (!uniform_block(shot, x, y, block) || !frame_of_blocks_at(shot, x, y, block)) {
                continue;
            }
            slide(shot, block, 0, 1, &x, &y);
            slide(shot, block, 1, 0, &x, &y);
            *area = ClientArea{x, y, w, h};
            return true;
        }
    }
    return false;
}

// Where the machine has a GPU the demo makes its Wayland window for OpenGL on purpose, so
// the checks on Mesa's libraries below hold only without one (the same device nodes the
// demo looks for).
bool gpu_device_present() { return fs::exists("/dev/dri") || fs::exists("/dev/nvidia0"); }

// The libraries of Mesa's OpenGL mapped into the process, by name, one after another:
// its EGL, a DRI driver, LLVM. SDL's Wayland driver loads them for an OpenGL window, which
// the demo's presenter never draws into.
std::string mesa_libraries_mapped(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    if (!maps) return "(no maps of process " + std::to_string(pid) + ")";
    std::string found;
    for (std::string line; std::getline(maps, line);) {
        const std::string name = line.substr(line.rfind('/') + 1);
        for (const char* mesa : {"libEGL_mesa", "_dri.so", "libLLVM"}) {
            if (name.find(mesa) != std::string::npos && found.find(name) == std::string::npos) {
                found += name + " ";
            }
        }
    }
    return found;
}

// Mesa's libraries mapped into a demo on a machine without a GPU; nothing with one.
std::string mesa_libraries_without_gpu(pid_t pid)
{
    return gpu_device_present() ? "" : mesa_libraries_mapped(pid);
}

// The smallest rectangle that holds every pixel of the screenshot that is not black.
ClientArea lit_area(const Screenshot& shot)
{
    int left = shot.width, top = shot.height, right = -1, bottom = -1;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if ((shot.pixels[static_cast<std::size_t>(y) * shot.width + x] & 0xFFFFFF) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return ClientArea{0, 0, 0, 0};
    return ClientArea{left, top, right - left + 1, bottom - top + 1};
}

class DemoOnWaylandDesktop : public DemoOnX {
protected:
    // An X screen of the output's physical size, the compositor on it and the pictures.
    void start(int scale, int output_w, int output_h)
    {
        write_pictures(pattern(256, 256, 61), pattern(320, 240, 62), pattern(320, 240, 63));
        x_server_ = std::make_unique<Xvfb>(output_w * scale, output_h * scale, 24);
        ASSERT_FALSE(x_server_->display().empty());
        const fs::path runtime = dir_ / "runtime";
        fs::create_directory(runtime);
        WestonSetup setup;
        setup.shell = "desktop-shell.so";
        setup.scale = scale;
        weston_ = std::make_unique<Weston>(x_server_->display(), runtime.string(), output_w,
                                           output_h, setup);
        ASSERT_TRUE(weston_->ready());
        x_ = std::make_unique<X11Probe>(x_server_->display());
        ASSERT_TRUE(x_->connected());
        // The compositor draws the pointer into its output, so it is kept on the panel,
        // where no window goes. The desktop shell gives the keyboard to the window it maps.
        park_pointer(output_w * scale / 2, 2);
    }

    // The nested compositor moves its pointer by the X pointer's motion since the last
    // motion it saw, which may have come before its seat had a pointer: the pointer is
    // first pushed into the output's corner, where the compositor's and the X server's
    // agree, and then moved to (x, y).
    void park_pointer(int x, int y)
    {
        x_->move_pointer(0, 0);
        sleep_ms(50);
        x_->move_pointer(x, y);
        sleep_ms(100);
    }

    // The demo with the compositor alone. No leak check: see demo_wayland_test.cpp.
    std::unique_ptr<DemoProcess> run(const std::vector<std::string>& args,
                                     const DemoProcess::Environment& more = {},
                                     const std::string& program = DEMO_PATH)
    {
        DemoProcess::Environment env = {{"WAYLAND_DISPLAY", weston_->socket()},
                                        {"XDG_RUNTIME_DIR", (dir_ / "runtime").string()},
                                        {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};
        env.insert(env.end(), more.begin(), more.end());
        return std::make_unique<DemoProcess>(program, dir_.string(), "", args, env);
    }

    // The frame that the screen shows: in whole blocks of block x block pixels somewhere
    // on it (*area is where), or, for a block of FULLSCREEN, over the whole screen with the
    // aspect kept, or for EITHER_MODE either that or the window of --scale 2 at output
    // scale 1. False when it shows none.
    static bool frame_on_screen(const Screenshot& shot, int block, ClientArea* area,
                                std::vector<std::uint32_t>* frame)
    {
        if (block == EITHER_MODE) {
            return frame_on_screen(shot, FULLSCREEN, area, frame) ||
                   frame_on_screen(shot, 2, area, frame);
        }
        if (block == FULLSCREEN) {
            const ScaleRect place =
                scale_fit_aspect(FRAME_WIDTH, FRAME_HEIGHT, shot.width, shot.height);
            *area = ClientArea{place.x, place.y, place.w, place.h};
            return frame_scaled_in(shot, place, frame);
        }
        return find_frame_of_blocks(shot, block, area) && frame_in(shot, *area, block, frame);
    }

    // Waits until the screen shows a frame (see frame_on_screen) that the demo's code draws
    // for a clock value from `from` on.
    ::testing::AssertionResult wait_for_run(DemoProcess& demo, int block, std::uint32_t from,
                                            ClientArea* area)
    {
        Screenshot shot;
        for (int i = 0; i < 200 && demo.running(); ++i) {
            shot = x_->screenshot();
            const std::uint32_t taken = boot_ticks();
            std::vector<std::uint32_t> frame;
            bool found = false;
            if (frame_on_screen(shot, block, area, &frame)) {
                matching_ticks(frame, from, taken, &found);
            }
            if (found) return ::testing::AssertionSuccess();
            sleep_ms(20);
        }
        return ::testing::AssertionFailure()
               << "no frame of the run on the screen (blocks of " << block
               << "): " << demo.stderr_text() << " screen: "
               << save_picture("wayland-desktop", shot.pixels, shot.width, shot.height);
    }

    // --window --scale 2 on the desktop at output scale 1, once it shows a frame of the
    // run; *area is where.
    std::unique_ptr<DemoProcess> run_window_at_scale_1(ClientArea* area,
                                                       const DemoProcess::Environment& more = {})
    {
        start(1, WINDOWED_OUTPUT_W, WINDOWED_OUTPUT_H);
        if (HasFatalFailure()) return nullptr;
        auto demo = run({"--window", "--scale", "2"}, more);
        const ::testing::AssertionResult shown = wait_for_run(*demo, 2, boot_ticks(), area);
        EXPECT_TRUE(shown);
        return shown ? std::move(demo) : nullptr;
    }

    void end_with_escape(DemoProcess& demo)
    {
        x_->tap_key("Escape");
        EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
    }

    std::unique_ptr<Xvfb> x_server_;
    std::unique_ptr<Weston> weston_;
    std::unique_ptr<X11Probe> x_;
};

struct ScaleCase {
    int output_scale;
    bool window;
};

class DemoOnWaylandScales : public DemoOnWaylandDesktop,
                            public ::testing::WithParamInterface<ScaleCase> {};

// Fullscreen covers the output's physical pixels with the frame at 2 (scale 1) and 4
// (scale 2) screen pixels a frame pixel; --window --scale 2 is 640x480 logical pixels,
// a frame pixel 2x2 physical pixels at scale 1 and 4x4 at scale 2. No OpenGL is loaded.
TEST_P(DemoOnWaylandScales, TheScreenShowsAFrameOfTheRunInWholeBlocksWithoutMesaAndEscapeEnds)
{
    const ScaleCase c = GetParam();
    start(c.output_scale, c.window ? WINDOWED_OUTPUT_W : OUTPUT_W,
          c.window ? WINDOWED_OUTPUT_H : OUTPUT_H);
    if (HasFatalFailure()) return;
    const std::uint32_t started = boot_ticks();
    auto demo = run(c.window ? std::vector<std::string>{"--window", "--scale", "2"}
                             : std::vector<std::string>{});
    ClientArea area;
    EXPECT_TRUE(wait_for_run(*demo, c.window ? 2 * c.output_scale : FULLSCREEN, started, &area));
    EXPECT_EQ(mesa_libraries_without_gpu(demo->pid()), "");
    end_with_escape(*demo);
}

INSTANTIATE_TEST_SUITE_P(OutputScales, DemoOnWaylandScales,
                         ::testing::Values(ScaleCase{1, false}, ScaleCase{2, false},
                                           ScaleCase{1, true}, ScaleCase{2, true}),
                         [](const ::testing::TestParamInfo<ScaleCase>& case_info) {
    return std::string(case_info.param.window ? "Window" : "Fullscreen") + "AtScale" +
           std::to_string(case_info.param.output_scale);
});

// At an output scale of 1.25 (a compositor that names fractional scales) --window
// --scale 2 is 640x480 logical pixels and 800x600 physical ones, which hold the frame at
// 2x2 physical pixels a frame pixel, centred: a picture scaled by the compositor has no
// such blocks.
TEST_F(DemoOnWaylandDesktop, AtAFractionalOutputScaleTheWindowShowsTheFrameInWholeBlocks)
{
    if (KWin::program().empty()) {
        GTEST_SKIP() << "no compositor that scales by fractions: kwin_wayland is not installed "
                        "(apt-get install --no-install-recommends kwin-wayland)";
    }
    write_pictures(pattern(256, 256, 64), pattern(320, 240, 65), pattern(320, 240, 66));
    // 800x600 logical pixels at 1.25.
    x_server_ = std::make_unique<Xvfb>(1000, 750, 24);
    ASSERT_FALSE(x_server_->display().empty());
    KWin kwin(x_server_->display(), (dir_ / "kwin").string(), 800, 600, 1.25);
    ASSERT_TRUE(kwin.ready());
    x_ = std::make_unique<X11Probe>(x_server_->display());
    ASSERT_TRUE(x_->connected());
    const std::uint32_t started = boot_ticks();
    DemoProcess demo(DEMO_PATH, dir_.string(), "", {"--window", "--scale", "2"},
                     {{"WAYLAND_DISPLAY", kwin.socket()},
                      {"XDG_RUNTIME_DIR", kwin.runtime_dir()},
                      {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    // The compositor draws no decorations and no wallpaper here, so the frame is what is
    // not black (the patterns have no black line along an edge); its blocks are looked
    // for where it is, as sliding over the black around it would find blocks of black.
    Screenshot shot;
    bool found = false;
    for (int i = 0; i < 200 && demo.running() && !found; ++i) {
        shot = x_->screenshot();
        const std::uint32_t taken = boot_ticks();
        std::vector<std::uint32_t> frame;
        if (frame_in(shot, lit_area(shot), 2, &frame))
            matching_ticks(frame, started, taken, &found);
        if (!found) sleep_ms(20);
    }
    EXPECT_TRUE(found) << "no frame of the run in 2x2 blocks: " << demo.stderr_text() << " screen: "
                       << save_picture("wayland-fractional", shot.pixels, shot.width, shot.height);
    end_with_escape(demo);
}

// Each switch gives the display back and opens it again; the window and its surface stay,
// and still no OpenGL is loaded.
TEST_F(DemoOnWaylandDesktop, TwentyRoundTripsOfF11KeepTheRunGoingWithoutMesaAndEscapeEnds)
{
    ClientArea area;
    auto demo = run_window_at_scale_1(&area);
    if (demo == nullptr) return;
    for (int i = 0; i < 20 && demo->running(); ++i) {
        x_->tap_key("F11");
        sleep_ms(60);
        x_->tap_key_with("Alt_L", "Return");
        sleep_ms(60);
    }
    // On a loaded machine a key that comes while the display is opened again can be
    // dropped with the old window's queue, as on X11: the run may end in either mode.
    const std::uint32_t after_storm = boot_ticks();
    EXPECT_TRUE(wait_for_run(*demo, EITHER_MODE, after_storm, &area));
    EXPECT_EQ(mesa_libraries_without_gpu(demo->pid()), "");
    end_with_escape(*demo);
}

// A program copied alone, without the surface-only Vulkan loader that is kept beside it,
// makes its window as SDL makes it, with Mesa's EGL, and shows the run all the same.
TEST_F(DemoOnWaylandDesktop, WithoutItsVulkanLoaderTheWindowIsMadeWithEglAndShowsTheRun)
{
    if (gpu_device_present())
        GTEST_SKIP() << "this machine has a GPU, for which the window is made with OpenGL anyway";
    start(1, WINDOWED_OUTPUT_W, WINDOWED_OUTPUT_H);
    if (HasFatalFailure()) return;
    const fs::path alone = dir_ / "alone";
    fs::create_directory(alone);
    fs::copy_file(DEMO_PATH, alone / "demo");
    const std::uint32_t started = boot_ticks();
    auto demo = run({"--window", "--scale", "2"}, {}, (alone / "demo").string());
    ClientArea area;
    EXPECT_TRUE(wait_for_run(*demo, 2, started, &area));
    EXPECT_NE(mesa_libraries_mapped(demo->pid()).find("libEGL_mesa"), std::string::npos);
    end_with_escape(*demo);
}

// libdecor's close button, at the right end of the title bar above the picture.
TEST_F(DemoOnWaylandDesktop, TheCloseButtonEndsTheRunWithStatusZero)
{
    ClientArea area;
    auto demo = run_window_at_scale_1(&area);
    if (demo == nullptr) return;
    // The title bar is 24 pixels high; its close button the right-most, 24 pixels wide.
    park_pointer(area.x + area.width - 12, area.y - 12);
    x_->click();
    const Screenshot shot = x_->screenshot();
    EXPECT_EQ(demo->wait_exit(EXIT_WAIT_MS), 0)
        << demo->stderr_text() << " window at " << area.x << ", " << area.y << ": "
        << save_picture("wayland-close", shot.pixels, shot.width, shot.height);
}

// WAYLAND_DEBUG's log of the client's requests and events: between two of the presenter's
// commits on the window's surface (an attach of one of its buffers, damage, a frame
// callback asked for, the commit), the callback of the first must have been done.
struct PaceCount {
    int commits = 0;
    int early = 0;  // commits that went out before the last one's callback was done
};

// The object number right after `prefix` in line ("29" of "wl_surface@29.commit()" for
// "wl_surface@"), or empty when line has no prefix followed by a number.
std::string number_after(const std::string& line, const std::string& prefix)
{
    const std::size_t at = line.find(prefix);
    if (at == std::string::npos) return "";
    std::size_t end = at + prefix.size();
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    return line.substr(at + prefix.size(), end - at - prefix.size());
}

// A request of ours on surface: "-> wl_surface@29.commit(" for ".commit(".
bool request_on(const std::string& line, const std::string& surface, const char* request)
{
    return !surface.empty() && line.find("-> wl_surface@" + surface + request) != std::string::npos;
}

PaceCount count_pace(const std::string& log)
{
    PaceCount count;
    std::string surface, last_frame, pending;
    bool attached = false;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("get_xdg_surface(") != std::string::npos) {
            surface = number_after(line, ", wl_surface@");
        } else if (request_on(line, surface, ".attach(wl_buffer@")) {
            if (!pending.empty()) ++count.early;
            attached = true;
        } else if (request_on(line, surface, ".frame(")) {
            last_frame = number_after(line, "new id wl_callback@");
        } else if (request_on(line, surface, ".commit(") && attached) {
            ++count.commits;
            pending = last_frame;
            attached = false;
        } else if (!pending.empty() &&
                   line.find("wl_callback@" + pending + ".done(") != std::string::npos) {
            pending.clear();
        }
    }
    return count;
}

TEST_F(DemoOnWaylandDesktop, ThePresenterCommitsAtMostOncePerFrameCallback)
{
    ClientArea area;
    auto demo = run_window_at_scale_1(&area, {{"WAYLAND_DEBUG", "client"}});
    if (demo == nullptr) return;
    sleep_ms(300);
    end_with_escape(*demo);
    const PaceCount count = count_pace(demo->stderr_text());
    EXPECT_GE(count.commits, 10);
    EXPECT_EQ(count.early, 0) << "of " << count.commits << " commits";
}

// With both displays named, as a desktop session with XWayland has them, the demo is a
// Wayland client (its window a toplevel of the compositor's, in WAYLAND_DEBUG's log),
// unless SDL_VIDEODRIVER names X11. Escape ends either.
TEST_F(DemoOnWaylandDesktop, WithBothDisplaysTheDemoIsAWaylandClientUnlessAskedForX11)
{
    start(1, WINDOWED_OUTPUT_W, WINDOWED_OUTPUT_H);
    if (HasFatalFailure()) return;
    for (const bool x11_asked : {false, true}) {
        DemoProcess::Environment env = {{"WAYLAND_DISPLAY", weston_->socket()},
                                        {"XDG_RUNTIME_DIR", (dir_ / "runtime").string()},
                                        {"WAYLAND_DEBUG", "client"},
                                        {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};
        if (x11_asked) env.push_back({"SDL_VIDEODRIVER", "x11"});
        const std::uint32_t started = boot_ticks();
        DemoProcess demo(DEMO_PATH, dir_.string(), x_server_->display(), {"--window"}, env);
        ClientArea area;
        if (x11_asked) {
            EXPECT_TRUE(wait_for_frame(*x_, demo)) << demo.stderr_text();
        } else {
            EXPECT_TRUE(wait_for_run(demo, 2, started, &area));
        }
        x_->tap_key("Escape");
        EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << "X11 asked: " << x11_asked;
        const bool toplevel = demo.stderr_text().find("xdg_toplevel") != std::string::npos;
        EXPECT_EQ(toplevel, !x11_asked) << "X11 asked: " << x11_asked;
    }
}

// weston's headless backend has an output and a shell but no seat, on which SDL's
// Wayland driver would crash in its start.
TEST_F(DemoOnX, AHeadlessCompositorIsRefusedWithStatusOneAndALine)
{
    write_pictures(pattern(256, 256, 64), pattern(320, 240, 65), pattern(320, 240, 66));
    const fs::path runtime = dir_ / "runtime";
    fs::create_directory(runtime);
    WestonSetup setup;
    setup.shell = "desktop-shell.so";
    setup.headless = true;
    Weston weston("", runtime.string(), OUTPUT_W, OUTPUT_H, setup);
    ASSERT_TRUE(weston.ready());
    DemoProcess demo(DEMO_PATH, dir_.string(), "", {},
                     {{"WAYLAND_DISPLAY", weston.socket()},
                      {"XDG_RUNTIME_DIR", runtime.string()},
                      {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 1) << demo.stderr_text();
    const std::string expected = "demo: the Wayland display '" + weston.socket() +
                                 "' offers no seat (wl_seat), so no keyboard, which the demo "
                                 "needs; run it on a compositor with a keyboard, or on an X "
                                 "server\ncould not initialize directdraw\n";
    EXPECT_EQ(demo.stderr_text(), expected);
}

}  // namespace
