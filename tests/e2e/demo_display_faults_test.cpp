// The demo when the display misbehaves: switches of modes in a storm on a loaded machine,
// end signals while a failure box waits or while the X server does not answer, and an X
// server or Wayland compositor that goes away.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "demo_fixture.h"
#include "weston.h"

namespace {

// Generous: an end that comes at all comes within a second; this only bounds the test.
constexpr int END_WAIT_MS = 3000;
constexpr int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// Processes that keep every core busy for as long as the object lives.
class CpuLoad {
public:
    explicit CpuLoad(unsigned count)
    {
        for (unsigned i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile unsigned spin = 0;
                for (;;) spin = spin + 1;
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~CpuLoad()
    {
        for (const pid_t pid : pids_) kill(pid, SIGKILL);
        for (const pid_t pid : pids_) waitpid(pid, nullptr, 0);
    }
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

private:
    std::vector<pid_t> pids_;
};

// Whether a screenshot shows anything but black.
bool drawn(const Screenshot& shot)
{
    return std::any_of(shot.pixels.begin(), shot.pixels.end(), [](std::uint32_t p) { return p; });
}

// F11 many times on a machine whose every core is busy: every switch keeps the display,
// so the run goes on, shows frames of its clock, and Escape ends it with status 0.
TEST_F(DemoOnX, SwitchStormOnALoadedMachineKeepsTheRunGoing)
{
    write_pictures(pattern(256, 256, 31), pattern(320, 240, 32), pattern(320, 240, 33));
    // Four times the frame each way: the window (twice the frame) fits, and fullscreen
    // shows the frame at a whole scale.
    Xvfb x_server(1280, 960, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    const std::uint32_t started = boot_ticks();
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display());
    std::uint32_t ticks = 0;
    ASSERT_TRUE(wait_for_run_frame(x, demo, 1280, 960, started, &ticks));
    {
        CpuLoad load(std::max(2u, std::thread::hardware_concurrency()));
        // An even count: the run ends in fullscreen, where it began.
        for (int press = 0; press < 40 && demo.running(); ++press) {
            x.tap_key("F11");
            sleep_ms(100);
        }
    }
    ASSERT_TRUE(demo.running()) << demo.stderr_text();
    EXPECT_TRUE(wait_for_run_frame(x, demo, 1280, 960, ticks, &ticks));
    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
    EXPECT_EQ(demo.stderr_text(), "") << "a switch failed";
}

// A failure box waits for the user; an end signal ends it, its child process that shows
// the box too, and the program with the failure's status.
TEST_F(DemoOnX, EndSignalsEndAFailureBoxAndItsChild)
{
    write_pictures(pattern(256, 256, 34), pattern(320, 240, 35), flat(320 * 240, 0));
    fs::remove(dir_ / "data/image.jpg");
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    for (const int signal_number : SIGNALS) {
        SCOPED_TRACE(signal_number);
        DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display());
        bool box_shown = false;
        for (int i = 0; i < 400 && demo.running() && !box_shown; ++i) {
            box_shown = x.find_window("Error") != 0;
            if (!box_shown) sleep_ms(25);
        }
        ASSERT_TRUE(box_shown) << demo.stderr_text();
        demo.signal(signal_number);
        EXPECT_EQ(demo.wait_exit(END_WAIT_MS), 1);
        bool box_gone = false;
        for (int i = 0; i < 120 && !box_gone; ++i) {
            box_gone = x.find_window("Error") == 0;
            if (!box_gone) sleep_ms(25);
        }
        EXPECT_TRUE(box_gone) << "the box's process outlived the demo";
    }
}

// With the X server stopped every call of the display waits for ever; the end comes at
// the deadline all the same, with the status of the orderly end.
TEST_F(DemoOnX, EndSignalsEndTheRunWhileTheXServerIsStopped)
{
    write_pictures(pattern(256, 256, 36), pattern(320, 240, 37), flat(320 * 240, 0));
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    for (const int signal_number : SIGNALS) {
        SCOPED_TRACE(signal_number);
        DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display());
        ASSERT_TRUE(wait_for_frame(x, demo)) << demo.stderr_text();
        x_server.signal(SIGSTOP);
        sleep_ms(200);  // the demo is now waiting on the server
        demo.signal(signal_number);
        const int status = demo.wait_exit(END_WAIT_MS);
        x_server.signal(SIGCONT);
        EXPECT_EQ(status, 0) << demo.stderr_text();
    }
}

TEST_F(DemoOnX, ALostXServerEndsTheRunWithStatusOneAndALine)
{
    write_pictures(pattern(256, 256, 38), pattern(320, 240, 39), flat(320 * 240, 0));
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    DemoProcess demo(DEMO_PATH, dir_.string(), x_server.display());
    {
        // Closed before the server goes: a connection of the test's own would end the
        // test at its first call after that.
        X11Probe x(x_server.display());
        ASSERT_TRUE(wait_for_frame(x, demo)) << demo.stderr_text();
    }
    x_server.signal(SIGKILL);
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 1);
    EXPECT_EQ(demo.stderr_text(), "demo: the X11 display '" + x_server.display() + "' was lost\n");
}

TEST_F(DemoOnX, ALostWaylandCompositorEndsTheRunWithStatusOneAndALine)
{
    write_pictures(pattern(256, 256, 40), pattern(320, 240, 41), pattern(320, 240, 42));
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    const fs::path runtime = dir_ / "runtime";
    fs::create_directory(runtime);
    Weston weston(x_server.display(), runtime.string(), 320, 240);
    ASSERT_TRUE(weston.ready());
    X11Probe x(x_server.display());
    // No leak check: see the Wayland test beside this one.
    DemoProcess demo(DEMO_PATH, dir_.string(), "", {},
                     {{"WAYLAND_DISPLAY", weston.socket()},
                      {"XDG_RUNTIME_DIR", runtime.string()},
                      {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    bool shown = false;
    for (int i = 0; i < 300 && demo.running() && !shown; ++i) {
        shown = drawn(x.screenshot());
        if (!shown) sleep_ms(20);
    }
    ASSERT_TRUE(shown) << demo.stderr_text();
    weston.signal(SIGKILL);
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 1);
    // The last line: SDL's window decorations may have said something before it.
    const std::string line = "demo: the Wayland display '" + weston.socket() + "' was lost\n";
    const std::string err = demo.stderr_text();
    EXPECT_TRUE(err.size() >= line.size() &&
                err.compare(err.size() - line.size(), line.size(), line) == 0)
        << err;
}

}  // namespace
