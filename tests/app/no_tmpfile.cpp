// A library to preload into a program under test (LD_PRELOAD, glibc only): openat
// refuses O_TMPFILE as a file system without unnamed files does (EOPNOTSUPP), so that
// the program's way for such file systems runs on any machine. demo-render makes its
// frame files through openat alone.
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

extern "C" int openat(int dirfd, const char* path, int flags, ...)
{
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    using OpenAt = int (*)(int, const char*, int, ...);
    static const auto next = reinterpret_cast<OpenAt>(dlsym(RTLD_NEXT, "openat"));
    return next(dirfd, path, flags, mode);
}
