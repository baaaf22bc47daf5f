// POSIX descriptors, or the Windows C runtime's, behind file_io.h.
#include "picture/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// Binary mode keeps every byte; the C runtime has no FIFOs or devices that block an open.
constexpr int OPEN_FLAGS = O_RDONLY | O_BINARY;
using StatRecord = struct _stat64;

int stat_descriptor(int fd, StatRecord* st) { return _fstat64(fd, st); }

std::int64_t read_once(int fd, void* buffer, std::size_t count)
{
    return _read(fd, buffer, static_cast<unsigned>(count > INT_MAX ? INT_MAX : count));
}
#else
// O_NONBLOCK: a FIFO without a writer, or a device, opens at once instead of waiting;
// it has no effect on reading a regular file.
constexpr int OPEN_FLAGS = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
using StatRecord = struct stat;

int stat_descriptor(int fd, StatRecord* st) { return fstat(fd, st); }

std::int64_t read_once(int fd, void* buffer, std::size_t count)
{
    return read(fd, buffer, count > SSIZE_MAX ? SSIZE_MAX : count);
}
#endif

FileKind kind_of(unsigned mode)
{
    if (S_ISREG(mode)) return FileKind::regular;
    if (S_ISDIR(mode)) return FileKind::directory;
    if (S_ISCHR(mode)) return FileKind::device;
#ifdef S_ISBLK
    if (S_ISBLK(mode)) return FileKind::device;
#endif
#ifdef S_ISFIFO
    if (S_ISFIFO(mode)) return FileKind::fifo;
#endif
#ifdef S_ISSOCK
    if (S_ISSOCK(mode)) return FileKind::socket;
#endif
    return FileKind::other;
}

}  // namespace

int file_open_read(const char* path)
{
    int fd;
    do {
        fd = open(path, OPEN_FLAGS);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::optional<FileStatus> file_status(int fd)
{
    StatRecord st{};
    if (stat_descriptor(fd, &st) != 0) return std::nullopt;
    return FileStatus{kind_of(static_cast<unsigned>(st.st_mode)),
                      static_cast<std::int64_t>(st.st_size)};
}

std::int64_t file_read(int fd, void* buffer, std::size_t count)
{
    std::int64_t got;
    do {
        got = read_once(fd, buffer, count);
    } while (got < 0 && errno == EINTR);
    return got;
}

void file_close(int fd)
{
#ifdef _WIN32
    _close(fd);
#else
    close(fd);
#endif
}
