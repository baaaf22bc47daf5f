// The order in which the data folders are tried, on real folders.
#include "app/data_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Gives each test real folders under a scratch directory of its own. Tests build candidate folders
// with folder(), put their paths into a DataSearch and compare what data_dir_search returns.
class DataDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test calls remove_all or
        // creates folders through an empty root_.
        ASSERT_FALSE(scratch_.path().empty());
        root_ = scratch_.path();
    }

    // A folder below the test's root; with_texture puts a texture.jpg in it.
    std::string folder(const char* name, bool with_texture)
    {
        const fs::path dir = root_ / name;
        // Makes the root as well when it is missing, which lets a test wipe root_ and then simply
        // call folder() again.
        fs::create_directories(dir);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before any search. One byte is enough: the tests expect such a folder to win although
        // "x" is no JPEG.
        if (with_texture) std::ofstream(dir / "texture.jpg") << "x";
        return dir.string();
    }

    ScratchDir scratch_{"data-dir"};
    fs::path root_;
};

TEST_F(DataDir, FirstFolderHoldingTheTextureWins)
{
    struct Case {
        bool working, installed, beside;
        const char* expected;
    };
    const Case cases[] = {
        {true, true, true, "working"},
        {false, true, true, "installed"},
        {false, false, true, "beside"},
        {true, false, true, "working"},
        // None holds it: no folder.
        {false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        // folder() adds a texture but never removes one: without this, the texture of "working"
        // from the first case would still be there in the second, where "installed" has to win.
        fs::remove_all(root_);
        DataSearch search;
        search.working = folder("working", c.working);
        search.installed = folder("installed", c.installed);
        search.beside = folder("beside", c.beside);
        const DataFolder found = data_dir_search(search);
        EXPECT_EQ(found.dir, c.expected ? (root_ / c.expected).string() : std::string())
            << c.working << c.installed << c.beside;
        // A folder that merely lacks the texture is not reported; only a texture that is there but
        // unusable is.
        EXPECT_EQ(found.unusable, std::vector<std::string>{});
    }
}

TEST_F(DataDir, GivenFolderIsTakenAsItIsEvenWithoutTheTexture)
{
    DataSearch search;
    // Only the working folder holds a texture, so a search that looked past the given folder would
    // return that one and fail the test.
    search.given = folder("given", false);
    search.working = folder("working", true);
    EXPECT_EQ(data_dir_search(search).dir, search.given);
}

TEST_F(DataDir, AFolderWithoutTheTextureIsPassedOverEvenWhenItHoldsTheOthers)
{
    DataSearch search;
    search.working = folder("working", false);
    std::ofstream(fs::path(search.working) / "image.jpg") << "x";
    search.installed = "";
    search.beside = folder("beside", true);
    EXPECT_EQ(data_dir_search(search).dir, search.beside);
}

// A texture.jpg that exists but cannot be used passes its folder over with the loader's
// own reason, whether a later folder then wins or none does; a folder that is a file, or
// that is not there, is passed over without a word.
TEST_F(DataDir, AnUnusableTextureIsNamedWithItsReason)
{
    using Spoil = void (*)(const fs::path& texture);
    const struct {
        const char* what;
        // Gets the path of texture.jpg in the installed folder. An ASSERT inside one of these
        // functions returns from that function only, and the loop below goes on.
        Spoil spoil;
        const char* reason;  // nullptr: passed over without a word
    } cases[] =
        {
            {"a directory", [](const fs::path& t) { fs::create_directory(t); },
             "a directory, not a regular file"},
            {"a FIFO", [](const fs::path& t) { ASSERT_EQ(mkfifo(t.c_str(), 0600), 0); },
             "a FIFO, not a regular file"},
            {"a dangling link", [](const fs::path& t) { fs::create_symlink("nowhere.jpg", t); },
             nullptr},
            {"the folder a file",
             [](const fs::path& t) {
        // The folder has to go first, since a file cannot be created under the name of an existing
        // directory.
        fs::remove_all(t.parent_path());
        std::ofstream(t.parent_path()) << "x";
             },
             nullptr},
    };
    for (const auto& c : cases) {
        for (const bool later_wins : {true, false}) {
            fs::remove_all(root_);
            DataSearch search;
            // Left without a texture so that the search goes on to the spoilt folder, the second
            // in order.
            search.working = folder("working", false);
            search.installed = folder("installed", false);
            c.spoil(fs::path(search.installed) / "texture.jpg");
            search.beside = folder("beside", later_wins);
            const DataFolder found = data_dir_search(search);
            EXPECT_EQ(found.dir, later_wins ? search.beside : std::string()) << c.what;
            // The winner is listed too: with later_wins, beside is both the result and the last
            // entry.
            EXPECT_EQ(found.tried,
                      (std::vector<std::string>{search.working, search.installed, search.beside}))
                << c.what;
            // Built in two stages: first the reason alone, compared with unusable, then the
            // closing line if no folder won. The FIFO with no later winner thus gives two lines,
            // the dangling link with one gives none.
            std::vector<std::string> lines;
            if (c.reason) lines.push_back(search.installed + "/texture.jpg: " + c.reason);
            EXPECT_EQ(found.unusable, lines) << c.what;
            if (!later_wins) {
                lines.push_back("no usable texture.jpg in " + search.working + ", " +
                                search.installed + " or " + search.beside +
                                "; name the pictures' folder with --data DIR");
            }
            EXPECT_EQ(data_dir_lines(found), lines) << c.what << " " << later_wins;
        }
    }
}

TEST_F(DataDir, FoldersNotKnownAreNotTried)
{
    DataSearch search;
    search.working = folder("working", false);
    const DataFolder found = data_dir_search(search);
    EXPECT_EQ(found.dir, "");
    // With one folder tried, the message names it alone, without the commas and "or" of the
    // three-folder form.
    EXPECT_EQ(data_dir_lines(found),
              std::vector<std::string>{"no usable texture.jpg in " + search.working +
                                       "; name the pictures' folder with --data DIR"});
}

}  // namespace
