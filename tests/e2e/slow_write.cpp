// A library to preload into a program under test (LD_PRELOAD, glibc only): every write
// to a regular file, through write() or the C library's fwrite(), first waits, as on a
// slow disk or a network folder, so that a test can end the program in the middle of
// writing a picture. fwrite() goes on in pieces of 8 KiB with a wait before each, since
// a picture encoded in memory is handed to it whole: a 130 KB picture then takes 16
// waits, not one. Writes to pipes and terminals (stderr) are not slowed.
//   SLOW_WRITE_MS=N  the wait before each write, in milliseconds (default 100)
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long wait_ms()
{
    static const long ms = [] {
        const char* text = std::getenv("SLOW_WRITE_MS");
        return text != nullptr ? std::strtol(text, nullptr, 10) : 100L;
    }();
    return ms;
}

constexpr size_t PIECE = 8192;

bool regular_file(int fd)
{
    struct stat st {};
    return fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

void wait_before_file_write(int fd)
{
    if (!regular_file(fd)) return;
    const long ms = wait_ms();
    timespec pause{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0) {
    }
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count)
{
    using Write = ssize_t (*)(int, const void*, size_t);
    static const auto next = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    wait_before_file_write(fd);
    return next(fd, bytes, count);
}

extern "C" size_t fwrite(const void* bytes, size_t size, size_t count, FILE* stream)
{
    using FWrite = size_t (*)(const void*, size_t, size_t, FILE*);
    static const auto next = reinterpret_cast<FWrite>(dlsym(RTLD_NEXT, "fwrite"));
    const int fd = fileno(stream);
    if (size != 1 || !regular_file(fd)) {
        wait_before_file_write(fd);
        return next(bytes, size, count, stream);
    }
    const auto* from = static_cast<const char*>(bytes);
    size_t written = 0;
    while (written < count) {
        const size_t piece = count - written < PIECE ? count - written : PIECE;
        wait_before_file_write(fd);
        const size_t done = next(from + written, 1, piece, stream);
        written += done;
        if (done < piece) break;
    }
    return written;
}
