// The Windows programs' command lines under Wine as a user on Windows meets them, against
// the Linux programs where they should say the same. (demo-render.exe's raw frames are
// compared with the Linux demo-render's, byte for byte, by scripts/compare-frames.sh.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run_command.h"
#include "support/scratch_dir.h"
#include "tests/app/png_pixels.h"
#include "wine_env.h"

namespace fs = std::filesystem;

namespace {

class WindowsPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        wine_use_prefix();
        unsetenv("DISPLAY");  // drawing needs no display
        unsetenv("WAYLAND_DISPLAY");
        ASSERT_FALSE(dir_.empty());
    }

    Outcome run_windows(const std::string& args)
    {
        return run_in(dir_,
                      "'" WINE_PATH "' '" DEMO_RENDER_EXE "' " + args + " </dev/null >/dev/null");
    }

    ScratchDir scratch_{"windows-programs"};
    const fs::path& dir_ = scratch_.path();
};

TEST_F(WindowsPrograms, MissingPictureSaysSoAndWritesNothing)
{
    fs::create_directory(dir_ / "data");
    fs::copy_file(fs::path(DEMO_DATA_DIR) / "texture.jpg", dir_ / "data/texture.jpg");
    const Outcome r = run_windows("--ticks 5 --out frame.raw");
    EXPECT_EQ(r.status, 1);
    // The same lines as on Linux, ended as text lines are on Windows.
    EXPECT_EQ(r.err,
              "demo-render: data/image.jpg: No such file or directory\r\n"
              "could not load texture\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "frame.raw"));
}

// Like demo.exe, demo-render.exe finds the pictures in the data folder beside it from
// any working folder, and a copy with none beside it names the folders it tried.
TEST_F(WindowsPrograms, DemoRenderFindsThePicturesBesideItself)
{
    const Outcome found = run_windows("--ticks 0 --out frame.raw");
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.err, "");
    EXPECT_EQ(fs::file_size(dir_ / "frame.raw"), 320u * 240u * 4u);

    fs::create_directory(dir_ / "alone");
    fs::copy_file(DEMO_RENDER_EXE, dir_ / "alone/demo-render.exe");
    const Outcome alone = run_in(dir_, "'" WINE_PATH
                                       "' alone/demo-render.exe --ticks 0 --out "
                                       "lonely.raw </dev/null >/dev/null");
    EXPECT_EQ(alone.status, 1);
    // The program's own folder as Windows names it, then the data folder below it.
    std::string beside = windows_path(dir_ / "alone");
    std::replace(beside.begin(), beside.end(), '/', '\\');
    EXPECT_EQ(alone.err, "demo-render: no usable texture.jpg in data or " + beside +
                             "/data; name the pictures' folder with --data DIR\r\n"
                             "could not load texture\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "lonely.raw"));
}

// The C library of Windows renames onto no existing file; the finished frame must still
// take the old one's place.
TEST_F(WindowsPrograms, AnExistingFrameFileIsReplaced)
{
    const std::string data = "--data '" + windows_path(DEMO_DATA_DIR) + "'";
    ASSERT_EQ(run_windows(data + " --ticks 0 --out frame.raw").status, 0);
    const std::string first = read_file(dir_ / "frame.raw");
    const Outcome r = run_windows(data + " --ticks 5000 --out frame.raw");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string second = read_file(dir_ / "frame.raw");
    EXPECT_EQ(second.size(), 320u * 240u * 4u);
    EXPECT_NE(second, first);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
        << "only the frame and stderr.txt";
}

// PNG pictures as the Linux demo-render writes them: the same frame through the same
// versions of libpng and zlib gives the same bytes, at every level; a sequence drawn on
// all of Windows' processors is the Linux one drawn on one thread.
TEST_F(WindowsPrograms, PngFramesAreTheLinuxOnes)
{
    const std::string data = "--data '" + windows_path(DEMO_DATA_DIR) + "'";
    for (const char* frame : {"--ticks 0", "--ticks 1570 --depth 16", "--ticks 86400000 --depth 24",
                              "--ticks 777 --png-level 0", "--ticks 777 --png-level 6",
                              "--ticks 777 --png-level 9 --scale 2"}) {
        SCOPED_TRACE(frame);
        const Outcome windows_run = run_windows(data + " " + frame + " --out windows.png");
        ASSERT_EQ(windows_run.status, 0) << windows_run.err;
        const Outcome linux_run =
            run_in(dir_, "'" DEMO_RENDER_PATH "' --data '" DEMO_DATA_DIR "' " + std::string(frame) +
                             " --out linux.png");
        ASSERT_EQ(linux_run.status, 0) << linux_run.err;
        const std::string png = read_file(dir_ / "windows.png");
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_TRUE(png == read_file(dir_ / "linux.png"));
    }
    const std::string clip = " --ticks 4000 --fps 60 --count 6";
    ASSERT_EQ(run_windows(data + clip + " --out w.png").status, 0);
    ASSERT_EQ(run_in(dir_, "'" DEMO_RENDER_PATH "' --data '" DEMO_DATA_DIR "'" + clip +
                               " --jobs 1 --out l.png")
                  .status,
              0);
    for (const char* n : {"0000", "0001", "0002", "0003", "0004", "0005"}) {
        const std::string leaf = std::string("-") + n + ".png";
        EXPECT_TRUE(read_file(dir_ / ("w" + leaf)) == read_file(dir_ / ("l" + leaf))) << n;
    }
}

// Frames on stdout are bytes, not text: no line ends are translated, a larger frame is
// the same as the Linux program's, and a reader that goes away ends the run quietly.
// Its PNG pictures hold the same pixels as the Linux ones.
TEST_F(WindowsPrograms, StdoutFramesScaleAndPngAreTheLinuxOnes)
{
    const std::string data = "--data '" + windows_path(DEMO_DATA_DIR) + "'";
    const std::string args = " --ticks 4294967000 --fps 60 --count 3 --scale 2 --depth 16 --out -";
    ASSERT_EQ(run_in(dir_, "'" WINE_PATH "' '" DEMO_RENDER_EXE "' " + data + args +
                               " >windows.raw </dev/null")
                  .status,
              0);
    ASSERT_EQ(
        run_in(dir_, "'" DEMO_RENDER_PATH "' --data '" DEMO_DATA_DIR "'" + args + " >linux.raw")
            .status,
        0);
    EXPECT_EQ(fs::file_size(dir_ / "windows.raw"), 3u * 640u * 480u * 2u);
    EXPECT_TRUE(read_file(dir_ / "windows.raw") == read_file(dir_ / "linux.raw"));

    const Outcome piped = run_in(dir_, "{ '" WINE_PATH "' '" DEMO_RENDER_EXE "' " + data +
                                           " --ticks 1 --count 300 --out - 2>pipe-err.txt "
                                           "</dev/null; echo $? >status.txt; } | head -c 460800 "
                                           ">/dev/null");
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(read_file(dir_ / "status.txt"), "1\n");
    EXPECT_EQ(read_file(dir_ / "pipe-err.txt"), "");

    ASSERT_EQ(run_windows(data + " --ticks 5 --scale 3 --out windows.png").status, 0);
    ASSERT_EQ(run_in(dir_, "'" DEMO_RENDER_PATH "' --data '" DEMO_DATA_DIR
                           "' --ticks 5 --scale 3 --out linux.png")
                  .status,
              0);
    int w = 0, h = 0, lw = 0, lh = 0;
    const std::vector<Pixel> windows_png = png_pixels((dir_ / "windows.png").string(), &w, &h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 720);
    EXPECT_TRUE(windows_png == png_pixels((dir_ / "linux.png").string(), &lw, &lh));
}

std::string without_carriage_returns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// Help, version and a bad option answer before anything is loaded or opened: the same
// lines and statuses as the Linux demo's, with Windows line ends.
TEST_F(WindowsPrograms, DemoCommandLineAnswersAsOnLinux)
{
    for (const char* args : {"--help", "--version", "--scale 9", "--frobnicate", "--data"}) {
        const Outcome linux_run =
            run_in(dir_, "'" DEMO_PATH "' " + std::string(args) + " >linux-out.txt </dev/null");
        const std::string linux_out = read_file(dir_ / "linux-out.txt");
        const Outcome windows_run =
            run_in(dir_, "'" WINE_PATH "' '" DEMO_EXE "' " + std::string(args) +
                             " >windows-out.txt </dev/null");
        const std::string windows_out = read_file(dir_ / "windows-out.txt");
        EXPECT_EQ(windows_run.status, linux_run.status) << args;
        EXPECT_EQ(without_carriage_returns(windows_out), linux_out) << args;
        EXPECT_EQ(without_carriage_returns(windows_run.err), linux_run.err) << args;
        EXPECT_FALSE(linux_out.empty() && linux_run.err.empty()) << args << ": says nothing";
    }
}

}  // namespace
