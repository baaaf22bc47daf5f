// A whole data file read into one block of memory.
#pragma once

#include <cstdint>
#include <memory>

#include "picture/load_error.h"

struct MemFile {
    std::int32_t size;   // bytes in the file when it was loaded
    std::uint8_t* data;  // the file's bytes, owned by the record
    // Kept because the record's layout is the memory file's interface; no reader moves it.
    std::int32_t pos;  // read position; 0 after loading
};

// Largest file read: far above any JPEG of the demo's sizes (a 320x240 picture at the
// highest quality with large metadata stays well under 1 MiB), so that no file in the
// data folder, whatever its size, costs more memory than this before it is refused.
constexpr std::int64_t MEMFILE_SIZE_MAX = std::int64_t{4} * 1024 * 1024;

// Reads data/<name> whole; null when it cannot be opened or read, is not a regular file,
// is larger than MEMFILE_SIZE_MAX, changes size while it is read, or memory runs out.
// Opening never waits: a FIFO or a device in the file's place is refused at once.
MemFile* memfile_load(const char* name);

// Frees the bytes, then the record. Always 0, the result the memory file's interface
// has always given; no caller needs to test it.
int memfile_free(MemFile* memfile);

struct MemFileDeleter {
    void operator()(MemFile* memfile) const { memfile_free(memfile); }
};
using MemFilePtr = std::unique_ptr<MemFile, MemFileDeleter>;

struct MemFileRead {
    MemFilePtr file;  // null on failure
    LoadError error;  // failure none on success; the path "<dir>/<name>" either way
};

// <dir>/<name> read as memfile_load reads data/<name>, with the reason of a failure.
MemFileRead memfile_read(const char* dir, const char* name);
