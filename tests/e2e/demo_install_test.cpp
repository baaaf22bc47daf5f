// The installed demo: what the install puts under its prefix, and the installed program,
// started from an empty folder, showing a frame of its own pictures.
#include <sys/wait.h>

#include "demo_fixture.h"

namespace {

TEST_F(DemoOnX, InstalledDemoFromAnEmptyFolderShowsAFrameOfItsOwnPictures)
{
    const fs::path prefix = dir_ / "prefix";
    const std::string install = std::string("\"") + CMAKE_PATH + "\" --install \"" + BUILD_DIR +
                                "\" --prefix \"" + prefix.string() + "\" >/dev/null";
    const int status = std::system(install.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << install;
    for (const char* file :
         {"bin/demo", "bin/demo-render", "share/softrender/texture.jpg",
          "share/softrender/image.jpg", "share/softrender/text.jpg",
          "share/applications/demo.desktop", "share/applications/demo-render.desktop",
          "share/man/man6/demo.6", "share/man/man6/demo-render.6"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }

    // The fixture's folder holds an empty data/; the installed demo runs from a folder
    // that has nothing at all.
    const fs::path empty = dir_ / "empty";
    fs::create_directory(empty);
    Xvfb x_server(320, 240, 24);
    ASSERT_FALSE(x_server.display().empty());
    X11Probe x(x_server.display());
    const std::uint32_t started = boot_ticks();
    DemoProcess demo((prefix / "bin/demo").string(), empty.string(), x_server.display());
    Screenshot shot;
    std::uint32_t taken = 0;
    ASSERT_TRUE(wait_for_frame(x, demo, &shot, &taken)) << demo.stderr_text();
    ASSERT_EQ(shot.width, FRAME_WIDTH);
    // Compared with the frames of the project's pictures, drawn here.
    fs::remove(dir_ / "data");
    fs::create_directory_symlink(DEMO_SOURCE_DATA, dir_ / "data");
    EXPECT_TRUE(is_frame_of_run(shot, started, taken, "installed-actual"));
    x.tap_key("Escape");
    EXPECT_EQ(demo.wait_exit(EXIT_WAIT_MS), 0) << demo.stderr_text();
}

}  // namespace
