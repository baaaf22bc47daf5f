// The output folder as a path that every leaf is put after. Windows makes no unnamed
// files, so a frame is written under a temporary name; the C library's rename refuses to
// replace an existing file, and MoveFileExA does it in one step.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/win32/winapi.h"
#include "tools/file_replace.h"

namespace {

// Longest path: a folder of up to this many bytes, a slash and a leaf of a file name's
// longest.
constexpr std::size_t FOLDER_MAX = 4096;
constexpr std::size_t LEAF_MAX = 255;

char folder[FOLDER_MAX + 2];
std::size_t folder_length = 0;

using PathBuffer = char[FOLDER_MAX + 2 + LEAF_MAX + 1];

// The leaf's full path in buffer; false when it is too long.
bool full_path(const char* leaf, PathBuffer& buffer)
{
    const std::size_t n = std::strlen(leaf);
    if (n > LEAF_MAX) return false;
    std::memcpy(buffer, folder, folder_length);
    std::memcpy(buffer + folder_length, leaf, n + 1);
    return true;
}

}  // namespace

int folder_hold(const char* path)
{
    const std::size_t n = std::strlen(path);
    if (n > FOLDER_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(folder, path, n);
    folder_length = n;
    if (n > 0 && path[n - 1] != '/' && path[n - 1] != '\\') folder[folder_length++] = '/';
    return 0;
}

int folder_create_unnamed()
{
    errno = ENOSYS;
    return -1;
}

int folder_name_unnamed(int, const char*)
{
    errno = ENOSYS;
    return -1;
}

int folder_create_named(const char* leaf)
{
    PathBuffer path;
    if (!full_path(leaf, path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    return _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

int folder_replace(const char* from, const char* to)
{
    PathBuffer from_path;
    PathBuffer to_path;
    if (!full_path(from, from_path) || !full_path(to, to_path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    if (MoveFileExA(from_path, to_path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return 0;
    }
    const DWORD error = GetLastError();
    errno = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? EACCES
            : error == ERROR_PATH_NOT_FOUND                                  ? ENOENT
                                                                             : EIO;
    return -1;
}

void folder_remove(const char* leaf)
{
    PathBuffer path;
    if (full_path(leaf, path)) _unlink(path);
}
