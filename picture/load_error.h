// Why a picture file could not be loaded, kept as plain values so that the loaders can
// report it without allocating, and turned into one line for the user on demand.
#pragma once

#include <cstdint>
#include <string>

#include "picture/malloc_ptr.h"

enum class LoadFailure {
    none,
    missing,       // no such file (system_error holds errno)
    unreadable,    // cannot be opened or read (system_error holds errno)
    not_regular,   // a directory, FIFO, device or socket (detail names which)
    too_large,     // more bytes than a picture file may have (size)
    changed_size,  // the file grew or shrank while it was read
    not_jpeg,
    truncated,
    corrupt,
    unsupported,  // a JPEG this decoder does not take (detail names what)
    wrong_size,   // width x height is not the expected size
    out_of_memory,
};

struct LoadError {
    LoadFailure failure = LoadFailure::none;
    int system_error = 0;
    const char* detail = nullptr;  // static text
    std::int64_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t want_width = 0;
    std::int32_t want_height = 0;
    const char* role = nullptr;  // what the picture is for, e.g. "the texture"
    MallocPtr<char> path;        // the file as the loader named it; null if unknown

    bool failed() const { return failure != LoadFailure::none; }
};

// One sentence: "No such file or directory", "not a JPEG file",
// "128x128, the texture must be 256x256".
std::string load_error_reason(const LoadError& error);

// "PATH: reason", the line a user reads.
std::string load_error_line(const LoadError& error);
