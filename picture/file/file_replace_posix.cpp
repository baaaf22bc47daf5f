// The output folder as a descriptor, and every file operation relative to it. On Linux
// a frame is written into an unnamed file (O_TMPFILE) that gets its name through
// /proc/self/fd only when it is complete, so that no signal, limit or crash can leave a
// partial one under any name.
#include "picture/file/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace {

#ifdef O_PATH
constexpr int FOLDER_FLAGS = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int FOLDER_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

int folder_fd = -1;

// The path through which the file open as fd can be linked: "/proc/self/fd/N".
void proc_link(int fd, char (&path)[32])
{
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
}

#ifdef __EMSCRIPTEN__
// Under node the C runtime keeps a umask of its own that masks everything; the
// process's is node's.
EM_JS(int, node_umask, (), { return process.umask(); });

// A new file's mode as the process's umask makes it.
bool give_usual_permissions(int fd)
{
    return fchmod(fd, 0666 & ~static_cast<mode_t>(node_umask())) == 0;
}
#else
bool give_usual_permissions(int) { return true; }
#endif

}  // namespace

int folder_hold(const char* path)
{
    const int fd = open(path[0] != '\0' ? path : ".", FOLDER_FLAGS);
    if (fd < 0) return -1;
    if (folder_fd >= 0) close(folder_fd);
    folder_fd = fd;
    return 0;
}

int folder_create_unnamed()
{
#ifdef O_TMPFILE
    const int fd = openat(folder_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    // Without /proc the file could never be named: the caller falls back to a named one.
    char link[32];
    proc_link(fd, link);
    if (access(link, F_OK) != 0) {
        close(fd);
        errno = EOPNOTSUPP;
        return -1;
    }
    return fd;
#else
    errno = EOPNOTSUPP;
    return -1;
#endif
}

int folder_name_unnamed(int fd, const char* leaf)
{
    char link[32];
    proc_link(fd, link);
    return linkat(AT_FDCWD, link, folder_fd, leaf, AT_SYMLINK_FOLLOW);
}

int folder_create_named(const char* leaf)
{
    const int fd = openat(folder_fd, leaf, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 && !give_usual_permissions(fd)) {
        const int error = errno;
        close(fd);
        unlinkat(folder_fd, leaf, 0);
        errno = error;
        return -1;
    }
    return fd;
}

int folder_replace(const char* from, const char* to)
{
    return renameat(folder_fd, from, folder_fd, to);
}

int folder_move_new(const char* from, const char* to)
{
#ifdef RENAME_NOREPLACE
    if (renameat2(folder_fd, from, folder_fd, to, RENAME_NOREPLACE) == 0) return 0;
    // A file system without the flag still makes hard links, which never replace.
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    if (linkat(folder_fd, from, folder_fd, to, 0) != 0) return -1;
    unlinkat(folder_fd, from, 0);
    return 0;
}

void folder_remove_stale(bool (*ours)(const char* leaf), long age_seconds)
{
    const int listing = openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* dir = fdopendir(listing);
    if (dir == nullptr) {
        close(listing);
        return;
    }
    const std::time_t before = std::time(nullptr) - age_seconds;
    while (const dirent* entry = readdir(dir)) {
        struct stat st {};
        if (!ours(entry->d_name)) continue;
        if (fstatat(folder_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_mtime < before) {
            unlinkat(folder_fd, entry->d_name, 0);
        }
    }
    closedir(dir);
}

void folder_remove(const char* leaf) { unlinkat(folder_fd, leaf, 0); }
