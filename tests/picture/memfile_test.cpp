// Memory files: exact bytes, empty files, missing files, names up to the system's limit,
// directories in a file's place, directories of any length and the size cap.
#include <cerrno>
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

// No buffer of the loader's own limits the name: 250 characters and the system's
// longest name (255 on Linux) load, one more is refused by the system.
TEST_F(MemfileTest, NamesUpToTheSystemsLimitLoad)
{
    for (const std::size_t length : {std::size_t{250}, std::size_t{255}}) {
        const std::string name(length, 'n');
        write_data_file(name, {1, 2, 3});
        MemFile* memfile = memfile_load(name.c_str());
        ASSERT_NE(memfile, nullptr) << length;
        EXPECT_EQ(memfile->size, 3);
        memfile_free(memfile);
    }
    const MemFileRead too_long = memfile_read("data", std::string(256, 'n').c_str());
    EXPECT_EQ(too_long.file, nullptr);
    EXPECT_EQ(too_long.error.failure, LoadFailure::unreadable);
    EXPECT_EQ(too_long.error.system_error, ENAMETOOLONG);
}

// Sparse files: their size costs nothing to make, and the cap is checked before reading.
TEST_F(MemfileTest, SizeCapIsInclusive)
{
    write_data_file("max.jpg", {});
    write_data_file("over.jpg", {});
    std::filesystem::resize_file("data/max.jpg", MEMFILE_SIZE_MAX);
    std::filesystem::resize_file("data/over.jpg", MEMFILE_SIZE_MAX + 1);
    MemFile* memfile = memfile_load("max.jpg");
    ASSERT_NE(memfile, nullptr);
    EXPECT_EQ(memfile->size, MEMFILE_SIZE_MAX);
    memfile_free(memfile);
    const MemFileRead over = memfile_read("data", "over.jpg");
    EXPECT_EQ(over.file, nullptr);
    EXPECT_EQ(over.error.failure, LoadFailure::too_large);
    EXPECT_EQ(over.error.size, MEMFILE_SIZE_MAX + 1);
}

// Files of the kernel's own whose contents differ from the size they report, as a file
// changing under the reader would: one reports 0 bytes and has more, the other reports
// a page and has a few bytes.
TEST_F(MemfileTest, FileWhoseSizeDiffersFromItsContentsFails)
{
    for (const char* target : {"/proc/self/status", "/sys/devices/system/cpu/online"}) {
        std::error_code missing;
        if (!std::filesystem::exists(target, missing)) {
            continue;
        }
        std::filesystem::remove("data/changing.jpg");
        std::filesystem::create_symlink(target, "data/changing.jpg");
        const MemFileRead read = memfile_read("data", "changing.jpg");
        EXPECT_EQ(read.file, nullptr) << target;
        EXPECT_EQ(read.error.failure, LoadFailure::changed_size) << target;
    }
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
    const MemFileRead read = memfile_read(dir.c_str(), "deep.bin");
    ASSERT_NE(read.file, nullptr);
    EXPECT_EQ(Bytes(read.file->data, read.file->data + read.file->size), Bytes({9, 8, 7, 6}));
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
