// A whole data file read into one block of memory.
#pragma once

#include <cstdint>

struct MemFile {
    std::int32_t size;   // bytes in the file when it was loaded
    std::uint8_t* data;  // the file's bytes, owned by the record
    std::int32_t pos;    // read position; 0 after loading
};

// Longest name memfile_load accepts: "data/" + name + NUL fills a 256-byte buffer.
constexpr int MEMFILE_NAME_MAX = 250;

// Reads data/<name> whole; null when it cannot be opened, measured, allocated or read,
// or when the name is longer than MEMFILE_NAME_MAX.
MemFile* memfile_load(const char* name);

// The same below the directory dir instead of "data".
MemFile* memfile_load_from(const char* dir, const char* name);

// Frees the bytes, then the record; always 0.
int memfile_free(MemFile* memfile);
