// F12 around what can go wrong: a user-dirs file that is no file to read (a FIFO, a
// folder, a link to /dev/zero, a megabyte of text), a save slowed as on a network folder
// and the program killed in the middle of it, and the leftover that such a kill leaves
// where the file system makes no unnamed files.
#include <sys/stat.h>

#include <csignal>
#include <fstream>

#include "demo_fixture.h"
#include "support/run_command.h"

namespace {

constexpr int WAIT_FRAMES = 500;  // 20 ms apart: ten seconds
constexpr std::uint32_t T = 4321;

// The demo's resident memory in KiB, from /proc; 0 when it cannot be read.
long resident_kib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> value) return value;
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

class DemoShots : public DemoOnX {
protected:
    void SetUp() override
    {
        DemoOnX::SetUp();
        write_patterns(41);
        home_ = dir_ / "home";
        fs::create_directories(home_ / ".config");
        fs::create_directories(home_ / "Pictures");
        ASSERT_FALSE(x_server_.display().empty());
    }

    std::unique_ptr<DemoProcess> start(const DemoProcess::Environment& extra = {})
    {
        DemoProcess::Environment env = {{"HOME", home_.string()}, {"XDG_CONFIG_HOME", ""}};
        env.insert(env.end(), extra.begin(), extra.end());
        return std::make_unique<DemoProcess>(
            DEMO_PATH, dir_.string(), x_server_.display(),
            std::vector<std::string>{"--window", "--scale", "1", "--time", std::to_string(T),
                                     "--paused"},
            env);
    }

    // The path of F12's saved line, waited for; empty when none came.
    std::string saved_path(DemoProcess& demo)
    {
        std::uint32_t named = 0;
        std::string path;
        for (int i = 0; i < WAIT_FRAMES && path.empty(); ++i) {
            sleep_ms(20);
            path = saved_frame_path(demo.stderr_text(), &named);
        }
        return path;
    }

    // demo-render's PNG of the frame F12 saves.
    std::string expected_png()
    {
        const Outcome r =
            run_in(dir_, std::string("'") + DEMO_RENDER_PATH + "' --data data --ticks " +
                             std::to_string(T) + " --out expected.png");
        EXPECT_EQ(r.status, 0) << r.err;
        return read_file(dir_ / "expected.png");
    }

    Xvfb x_server_{640, 480, 24};
    fs::path home_;
};

// Whatever the user-dirs file is, the demo goes on drawing, F12 saves into ~/Pictures, a
// line says why the file was passed over, the memory stays small and Escape ends it.
TEST_F(DemoShots, ASettingsFileThatCannotBeReadIsPassedOverAndF12SavesInTheFallback)
{
    const fs::path file = home_ / ".config/user-dirs.dirs";
    const struct {
        const char* what;
        void (*make)(const fs::path& file, const fs::path& home);
        const char* why;
    } cases[] =
        {
            {"a FIFO", [](const fs::path& f, const fs::path&) { mkfifo(f.c_str(), 0600); },
             "not a regular file"},
            {"a folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); },
             "not a regular file"},
            {"a link to /dev/zero",
             [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); },
             "not a regular file"},
            // The folder named past the first 64 KiB is not seen.
            {"1 MiB of text",
             [](const fs::path& f, const fs::path& home) {
        fs::create_directory(home / "Shots");
        std::ofstream out(f);
        for (int i = 0; i < 16384; ++i)
            out << "# sixty-four bytes of a comment line, again and again\n";
        out << "XDG_PICTURES_DIR=\"$HOME/Shots\"\n";
             },
             "longer than 64 KiB"},
    };
    X11Probe x(x_server_.display());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        c.make(file, home_);
        const std::unique_ptr<DemoProcess> demo = start();
        ASSERT_TRUE(shows_frame_of(x, *drawer_, T, "settings-start")) << demo->stderr_text();
        x.tap_key("F12");
        const std::string path = saved_path(*demo);
        EXPECT_EQ(path, (home_ / "Pictures" / ("demo-" + std::to_string(T) + ".png")).string())
            << demo->stderr_text();
        EXPECT_NE(demo->stderr_text().find("demo: " + file.string() + ": " + c.why),
                  std::string::npos)
            << demo->stderr_text();
        const long kib = resident_kib(demo->pid());
        EXPECT_GT(kib, 0);
        EXPECT_LT(kib, 64 * 1024);
        x.tap_key("Right");
        EXPECT_TRUE(shows_frame_of(x, *drawer_, T + 17, "settings-step")) << "frames go on";
        x.tap_key("Escape");
        EXPECT_EQ(demo->wait_exit(EXIT_WAIT_MS), 0) << demo->stderr_text();
        fs::remove(path);
    }
}

#ifdef SLOW_WRITE_PATH
// A save slowed to seconds: the frames go on meanwhile, and SIGKILL in the middle leaves
// no picture under its name, with unnamed files or without. Without them the killed
// save's temporary file stays, and the next save into that folder removes it once it is
// a minute old. An orderly end waits for the save, which is then whole.
TEST_F(DemoShots, AnEndDuringASlowSaveLeavesTheWholePictureOrNone)
{
    const std::string expected = expected_png();
    const fs::path pictures = home_ / "Pictures";
    const fs::path named = pictures / ("demo-" + std::to_string(T) + ".png");
    X11Probe x(x_server_.display());
    std::uint32_t said = 0;
    for (const std::string& preload :
         {std::string(SLOW_WRITE_PATH), std::string(SLOW_WRITE_PATH) + ":" + NO_TMPFILE_PATH}) {
        SCOPED_TRACE(preload);
        const std::unique_ptr<DemoProcess> demo =
            start({{"LD_PRELOAD", preload}, {"SLOW_WRITE_MS", "40"}});
        ASSERT_TRUE(shows_frame_of(x, *drawer_, T, "slow-start")) << demo->stderr_text();
        x.tap_key("F12");
        x.tap_key("Right");
        EXPECT_TRUE(shows_frame_of(x, *drawer_, T + 17, "slow-step")) << "the loop waited";
        demo->signal(SIGKILL);
        demo->wait_exit(EXIT_WAIT_MS);
        EXPECT_TRUE(!fs::exists(named) || read_file(named) == expected);
        EXPECT_EQ(saved_frame_path(demo->stderr_text(), &said), "") << "saved before the kill";
    }
    // The second run's temporary file is there; a minute later the next save removes it.
    std::vector<fs::path> leftovers;
    for (const auto& entry : fs::directory_iterator(pictures)) leftovers.push_back(entry.path());
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(leftovers[0].filename().string().rfind(".demo-", 0), 0u) << leftovers[0];
    fs::last_write_time(leftovers[0], fs::file_time_type::clock::now() - std::chrono::minutes(2));

    const std::unique_ptr<DemoProcess> demo =
        start({{"LD_PRELOAD", SLOW_WRITE_PATH}, {"SLOW_WRITE_MS", "2"}});
    ASSERT_TRUE(shows_frame_of(x, *drawer_, T, "slow-again")) << demo->stderr_text();
    x.tap_key("F12");
    sleep_ms(300);  // F12 taken by the loop, the save begun
    x.tap_key("Escape");
    EXPECT_EQ(demo->wait_exit(EXIT_WAIT_MS), 0) << demo->stderr_text();
    EXPECT_EQ(saved_frame_path(demo->stderr_text(), &said), named.string()) << demo->stderr_text();
    EXPECT_TRUE(read_file(named) == expected) << "the picture is not whole";
    EXPECT_FALSE(fs::exists(leftovers[0])) << "the killed save's file is still there";
}
#endif

}  // namespace
