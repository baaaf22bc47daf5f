// The order in which the data folders are tried, on real folders.
#include "app/data_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

class DataDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(scratch_.path().empty());
        root_ = scratch_.path();
    }

    // A folder below the test's root; with_texture puts a texture.jpg in it.
    std::string folder(const char* name, bool with_texture)
    {
        const fs::path dir = root_ / name;
        fs::create_directories(dir);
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
        // None holds it: the working folder, where the failure names the missing file.
        {false, false, false, "working"},
    };
    for (const Case& c : cases) {
        fs::remove_all(root_);
        DataSearch search;
        search.working = folder("working", c.working);
        search.installed = folder("installed", c.installed);
        search.beside = folder("beside", c.beside);
        EXPECT_EQ(data_dir_search(search), (root_ / c.expected).string())
            << c.working << c.installed << c.beside;
    }
}

TEST_F(DataDir, GivenFolderIsTakenAsItIsEvenWithoutTheTexture)
{
    DataSearch search;
    search.given = folder("given", false);
    search.working = folder("working", true);
    EXPECT_EQ(data_dir_search(search), search.given);
}

TEST_F(DataDir, AFolderWithoutTheTextureIsPassedOverEvenWhenItHoldsTheOthers)
{
    DataSearch search;
    search.working = folder("working", false);
    std::ofstream(fs::path(search.working) / "image.jpg") << "x";
    search.installed = "";
    search.beside = folder("beside", true);
    EXPECT_EQ(data_dir_search(search), search.beside);
}

}  // namespace
