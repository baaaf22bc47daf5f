// The installed programs: what the install puts under its prefix, the installed programs
// started from an empty folder, demo-render writing the frame of the installed pictures
// and the demo showing one, and the uninstall taking all of it away again. One test, as
// every install of the build tree writes the same install_manifest.txt.
#include <sys/wait.h>

#include "demo_fixture.h"
#include "support/run_command.h"

namespace {

bool succeeds(const std::string& command_line)
{
    const int status = std::system((command_line + " >/dev/null").c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::vector<fs::path> files_below(const fs::path& dir)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_directory()) files.push_back(entry.path());
    }
    return files;
}

TEST_F(DemoOnX, InstalledProgramsRunFromAnEmptyFolderAndTheUninstallRemovesThem)
{
    const fs::path prefix = dir_ / "prefix";
    const std::string cmake = quoted(CMAKE_PATH);
    ASSERT_TRUE(
        succeeds(cmake + " --install " + quoted(BUILD_DIR) + " --prefix " + quoted(prefix)));
    for (const char* file :
         {"bin/demo", "bin/demo-render", "lib/softrender/libsurface-only-vulkan-loader.so",
          "share/softrender/texture.jpg", "share/softrender/image.jpg", "share/softrender/text.jpg",
          "share/applications/demo.desktop", "share/applications/demo-render.desktop",
          "share/man/man6/demo.6.gz", "share/man/man6/demo-render.6.gz",
          "share/icons/hicolor/16x16/apps/softrender.png",
          "share/icons/hicolor/256x256/apps/softrender.png",
          "share/metainfo/org.softrender.demo.metainfo.xml", "share/doc/softrender/copyright",
          "share/doc/softrender/changelog.gz"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    // The pages, compressed, name the pictures' folder of this prefix, not the build's.
    const std::string pictures = (prefix / "share/softrender").string();
    for (const char* page : {"demo.6", "demo-render.6"}) {
        const fs::path packed = prefix / "share/man/man6" / (std::string(page) + ".gz");
        ASSERT_EQ(run_in(dir_, "gzip -dc " + quoted(packed) + " >" + page).status, 0) << page;
        EXPECT_NE(read_file(dir_ / page).find(pictures), std::string::npos) << page;
    }

    // The fixture's folder holds an empty data/; the installed programs run from a folder
    // that has nothing at all.
    const fs::path empty = dir_ / "empty";
    fs::create_directory(empty);
    const Outcome rendered =
        run_in(empty, quoted(prefix / "bin/demo-render") + " --ticks 4321 --out frame.raw");
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    const Outcome reference =
        run_in(dir_, quoted(DEMO_RENDER_PATH) + " --data " + quoted(DEMO_SOURCE_DATA) +
                         " --ticks 4321 --out reference.raw");
    ASSERT_EQ(reference.status, 0) << reference.err;
    EXPECT_TRUE(read_file(empty / "frame.raw") == read_file(dir_ / "reference.raw"));
    fs::remove(empty / "frame.raw");
    fs::remove(empty / "stderr.txt");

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

    ASSERT_TRUE(succeeds(cmake + " --build " + quoted(BUILD_DIR) + " --target uninstall"));
    EXPECT_EQ(files_below(prefix), std::vector<fs::path>{});
    EXPECT_FALSE(fs::exists(prefix / "share/softrender"));
    EXPECT_FALSE(fs::exists(prefix / "share/doc/softrender"));
    // Nothing is left to uninstall, and the uninstall says so.
    EXPECT_FALSE(succeeds(cmake + " --build " + quoted(BUILD_DIR) + " --target uninstall 2>&1"));
}

}  // namespace
