// Memory files: exact bytes, empty files, missing files, the 250-character name limit,
// directories in a file's place and directories of any length.
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "picture/memfile.h"
#include "tests/picture/test_support.h"

namespace {

using MemfileTest = DataDirTest;

TEST_F(MemfileTest, LoadsExactBytesFromDataDirectory)
{
    // Bytes that a text-mode read would alter or stop at.
    const Bytes bytes = {0x00, 0x0D, 0x0A, 0x1A, 0xFF, 0x0A, 0x00, 0x7F};
    write_data_file("texture.jpg", bytes);
    MemFile* memfile = memfile_load("texture.jpg");
    ASSERT_NE(memfile, nullptr);
    EXPECT_EQ(memfile->size, static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(memfile->pos, 0);
    EXPECT_EQ(Bytes(memfile->data, memfile->data + memfile->size), bytes);
    EXPECT_EQ(memfile_free(memfile), 0);
}

TEST_F(MemfileTest, ZeroByteFileLoadsWithFreeableBlock)
{
    write_data_file("empty.jpg", {});
    MemFile* memfile = memfile_load("empty.jpg");
    ASSERT_NE(memfile, nullptr);
    EXPECT_EQ(memfile->size, 0);
    EXPECT_NE(memfile->data, nullptr);
    EXPECT_EQ(memfile->pos, 0);
    EXPECT_EQ(memfile_free(memfile), 0);
}

TEST_F(MemfileTest, MissingFileAndDirectoryInFilesPlaceFail)
{
    EXPECT_EQ(memfile_load("missing.jpg"), nullptr);
    std::filesystem::create_directory("data/folder.jpg");
    EXPECT_EQ(memfile_load("folder.jpg"), nullptr);
    // The data directory itself, named through an empty name: "data/".
    EXPECT_EQ(memfile_load(""), nullptr);
}

TEST_F(MemfileTest, NameOf250CharactersFitsAnd251IsRefused)
{
    const std::string longest(MEMFILE_NAME_MAX, 'n');
    const std::string too_long(MEMFILE_NAME_MAX + 1, 'n');
    write_data_file(longest, {1, 2, 3});
    write_data_file(too_long, {1, 2, 3});
    MemFile* memfile = memfile_load(longest.c_str());
    ASSERT_NE(memfile, nullptr);
    EXPECT_EQ(memfile->size, 3);
    memfile_free(memfile);
    EXPECT_EQ(memfile_load(too_long.c_str()), nullptr);
}

TEST_F(MemfileTest, LoadFromDirectoryLongerThanThePathBufferOfLoad)
{
    std::filesystem::path dir = "data";
    for (int i = 0; i < 4; ++i) {
        dir /= std::string(100, static_cast<char>('a' + i));
    }
    std::filesystem::create_directories(dir);
    write_data_file(dir.lexically_relative("data").string() + "/deep.bin", {9, 8, 7, 6});
    ASSERT_GT(dir.string().size(), 256u);
    MemFile* memfile = memfile_load_from(dir.c_str(), "deep.bin");
    ASSERT_NE(memfile, nullptr);
    EXPECT_EQ(Bytes(memfile->data, memfile->data + memfile->size), Bytes({9, 8, 7, 6}));
    memfile_free(memfile);
}

TEST_F(MemfileTest, UnreadableFileFails)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads files whatever their permissions";
    }
    write_data_file("locked.jpg", {1, 2, 3});
    std::filesystem::permissions("data/locked.jpg", std::filesystem::perms::none);
    EXPECT_EQ(memfile_load("locked.jpg"), nullptr);
}

}  // namespace
