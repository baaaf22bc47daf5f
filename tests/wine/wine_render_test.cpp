// demo-render.exe under Wine as a user on Windows meets it. (Its frames are compared with
// the Linux demo-render's, byte for byte, by scripts/compare-frames.sh.)
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "wine_env.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string err;
};

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DemoRenderExe : public ::testing::Test {
protected:
    void SetUp() override
    {
        wine_use_prefix();
        unsetenv("DISPLAY");  // drawing needs no display
        unsetenv("WAYLAND_DISPLAY");
        char pattern[] = "/tmp/demo-render-exe-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    Outcome run_windows(const std::string& args)
    {
        const fs::path err = dir_ / "stderr.txt";
        const std::string cmd = "cd '" + dir_.string() + "' && '" WINE_PATH "' '" DEMO_RENDER_EXE
                                "' " + args + " 2>'" + err.string() + "' </dev/null >/dev/null";
        const int raw = std::system(cmd.c_str());
        return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(err)};
    }

    fs::path dir_;
};

TEST_F(DemoRenderExe, MissingPictureSaysSoAndWritesNothing)
{
    fs::create_directory(dir_ / "data");
    fs::copy_file(fs::path(DEMO_DATA_DIR) / "texture.jpg", dir_ / "data/texture.jpg");
    const Outcome r = run_windows("--ticks 5 --out frame.raw");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "could not load texture\r\n");  // stderr in text mode, as on Windows
    EXPECT_FALSE(fs::exists(dir_ / "frame.raw"));
}

// The C library of Windows renames onto no existing file; the finished frame must still
// take the old one's place.
TEST_F(DemoRenderExe, AnExistingFrameFileIsReplaced)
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

}  // namespace
