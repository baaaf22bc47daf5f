// Memory files: a data file read whole, with one read, into one malloc'd block.
#include "picture/memfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Forms "<dir>/<name>" in a malloc'd buffer sized for both parts, so any directory fits.
static char* memfile_path(const char* dir, const char* name)
{
    const std::size_t length = std::strlen(dir) + 1 + std::strlen(name);
    char* path = static_cast<char*>(std::malloc(length + 1));
    if (path == nullptr) {
        return nullptr;
    }
    const int written = std::snprintf(path, length + 1, "%s/%s", dir, name);
    if (written < 0 || static_cast<std::size_t>(written) != length) {
        std::free(path);
        return nullptr;
    }
    return path;
}

// The file's length in bytes, or -1 when it cannot be measured or exceeds the 31-bit
// range of MemFile::size. Leaves the position at the start.
static long memfile_measure(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    const long size = std::ftell(file);
    if (size < 0 || size > static_cast<long>(INT32_MAX)) {
        return -1;
    }
    std::rewind(file);
    return size;
}

// Reads exactly size bytes. The extra one-byte probe makes a directory opened in the
// file's place fail even when it measures as 0 bytes: reading it sets the error flag.
static bool memfile_read(std::FILE* file, std::uint8_t* data, long size)
{
    const std::size_t count = static_cast<std::size_t>(size);
    if (std::fread(data, 1, count, file) != count) {
        return false;
    }
    std::fgetc(file);
    return std::ferror(file) == 0;
}

// Opens, measures and reads path into memfile; false leaves the file closed, nothing
// allocated and memfile untouched.
static bool memfile_fill(MemFile* memfile, const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    const long size = memfile_measure(file);
    if (size < 0) {
        std::fclose(file);
        return false;
    }
    // malloc(0) may give null; one byte keeps an empty file's block real and freeable.
    const std::size_t block = size > 0 ? static_cast<std::size_t>(size) : 1;
    std::uint8_t* data = static_cast<std::uint8_t*>(std::malloc(block));
    if (data == nullptr || !memfile_read(file, data, size)) {
        std::free(data);
        std::fclose(file);
        return false;
    }
    std::fclose(file);
    memfile->size = static_cast<std::int32_t>(size);
    memfile->data = data;
    memfile->pos = 0;
    return true;
}

MemFile* memfile_load_from(const char* dir, const char* name)
{
    if (dir == nullptr || name == nullptr || std::strlen(name) > MEMFILE_NAME_MAX) {
        return nullptr;
    }
    MemFile* memfile = static_cast<MemFile*>(std::malloc(sizeof(MemFile)));
    if (memfile == nullptr) {
        return nullptr;
    }
    char* path = memfile_path(dir, name);
    const bool loaded = path != nullptr && memfile_fill(memfile, path);
    std::free(path);
    if (!loaded) {
        std::free(memfile);
        return nullptr;
    }
    return memfile;
}

MemFile* memfile_load(const char* name)
{
    return memfile_load_from("data", name);
}

int memfile_free(MemFile* memfile)
{
    std::free(memfile->data);
    std::free(memfile);
    return 0;
}
