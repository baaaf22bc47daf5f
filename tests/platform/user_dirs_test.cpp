// The user's pictures folder: the user-dirs file's line for it, and the folders tried
// after it when it names none that exists.
#include "platform/sdl/linux/user_dirs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/user_folders.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(UserDirs, TheFilesLineForTheKeyGivesTheFolder)
{
    // An empty folder means that the text names none. Of two lines for the key the later wins,
    // quotes are required, and $HOME is replaced only as a whole path component, so $HOMEWORK is
    // refused.
    const struct {
        const char* text;
        const char* folder;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/u/Pictures"},
        {"XDG_PICTURES_DIR=\"/srv/shots\"\n", "/srv/shots"},
        {"# XDG_PICTURES_DIR=\"/no\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/u/b"},
        {"  XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"\r\n", "/home/u/My \"Shots\""},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // the desktop's way to turn a folder off
        {"XDG_PICTURES_DIR=\"relative/dir\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/unquoted\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/unterminated\n", ""},
        {"XDG_PICTURES_DIRS=\"/other\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(user_dirs_folder(c.text, "XDG_PICTURES_DIR", "/home/u"), c.folder);
    }
    // Without a home, $HOME/P must give nothing; plain substitution would yield /P, a folder at
    // the root.
    EXPECT_EQ(user_dirs_folder("XDG_PICTURES_DIR=\"$HOME/P\"\n", "XDG_PICTURES_DIR", ""), "")
        << "no home to put it under";
}

// The lookup reads the process environment, so each test gets its own home in a scratch folder,
// and SetUp sets both variables again whatever an earlier test left in them.
class PicturesFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(scratch_.path().empty());
        home_ = scratch_.path() / "home";
        // An ofstream creates no folders, so .config must exist before write_dirs puts a file in
        // it.
        fs::create_directories(home_ / ".config");
        setenv("HOME", home_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    void write_dirs(const fs::path& config, const std::string& line)
    {
        // The temporary stream replaces any earlier file and closes at the end of the statement,
        // so the line is on disk before the next lookup.
        std::ofstream(config / "user-dirs.dirs") << line << "\n";
    }
    ScratchDir scratch_{"user-dirs-test"};
    fs::path home_;
};

TEST_F(PicturesFolder, NamedFolderThenPicturesInHomeThenNone)
{
    // The steps share one home and build on each other, so their order matters: each adds a
    // folder, file or variable and looks again, which also shows that an earlier answer is not
    // kept.
    EXPECT_EQ(platform_pictures_folder(), "") << "nothing named, no ~/Pictures";
    fs::create_directory(home_ / "Pictures");
    EXPECT_EQ(platform_pictures_folder(), (home_ / "Pictures").string());
    write_dirs(home_ / ".config", "XDG_PICTURES_DIR=\"$HOME/Shots\"");
    EXPECT_EQ(platform_pictures_folder(), (home_ / "Pictures").string())
        << "a named folder that does not exist is passed over";
    fs::create_directory(home_ / "Shots");
    EXPECT_EQ(platform_pictures_folder(), (home_ / "Shots").string());

    // XDG_CONFIG_HOME, when set to an absolute folder, holds the file instead.
    fs::create_directories(home_ / "cfg");
    fs::create_directory(home_ / "Other");
    write_dirs(home_ / "cfg", "XDG_PICTURES_DIR=\"$HOME/Other\"");
    setenv("XDG_CONFIG_HOME", (home_ / "cfg").c_str(), 1);
    EXPECT_EQ(platform_pictures_folder(), (home_ / "Other").string());
    // The file in .config still names Shots, so getting Shots and not Pictures shows that the
    // lookup went back to that file, not merely to the last fallback.
    setenv("XDG_CONFIG_HOME", "cfg", 1);
    EXPECT_EQ(platform_pictures_folder(), (home_ / "Shots").string()) << "a relative one is not";
}

// The folder named but missing is said once on stderr, with the folder taken instead.
TEST_F(PicturesFolder, ANamedFolderThatDoesNotExistIsSaidOnce)
{
    // Pictures must exist, as it is the folder taken instead and the message names it.
    fs::create_directory(home_ / "Pictures");
    write_dirs(home_ / ".config", "XDG_PICTURES_DIR=\"$HOME/Shots\"");
    ::testing::internal::CaptureStderr();
    // Both lookups fall within one capture, and the text is compared whole with a single message,
    // so a repeat by the second call would fail the test.
    EXPECT_EQ(platform_pictures_folder(), (home_ / "Pictures").string());
    EXPECT_EQ(platform_pictures_folder(), (home_ / "Pictures").string());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "demo: XDG_PICTURES_DIR of user-dirs.dirs names " + (home_ / "Shots").string() +
                  ", which does not exist; frames are saved in " + (home_ / "Pictures").string() +
                  "\n");
}

}  // namespace
