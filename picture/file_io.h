// The few file operations the memory file needs, over file descriptors: an open that
// never waits (for a FIFO's writer or a device), what the open file is, and reads.
// Everything that differs between POSIX and the Windows C runtime is in file_io.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

enum class FileKind { regular, directory, fifo, device, socket, other };

struct FileStatus {
    FileKind kind;
    std::int64_t size;  // bytes; meaningful for regular files
};

// A descriptor open for reading, or -1 with errno set.
int file_open_read(const char* path);

// What the open descriptor refers to, from the descriptor itself (no second lookup of
// the path); nullopt with errno set when it cannot be asked.
std::optional<FileStatus> file_status(int fd);

// Up to count bytes: the number read, 0 at the end of the file, or -1 with errno set.
// Interrupted reads are retried.
std::int64_t file_read(int fd, void* buffer, std::size_t count);

void file_close(int fd);
