// The output folder as a path that every leaf is put after. Windows makes no unnamed
// files, so a frame is written under a temporary name; the C library's rename refuses to
// replace an existing file, and MoveFileExA does it in one step.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "picture/file/file_replace.h"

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

namespace {

int move(const char* from, const char* to, DWORD flags)
{
    PathBuffer from_path;
    PathBuffer to_path;
    if (!full_path(from, from_path) || !full_path(to, to_path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    if (MoveFileExA(from_path, to_path, flags | MOVEFILE_WRITE_THROUGH)) return 0;
    const DWORD error = GetLastError();
    errno = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? EACCES
            : error == ERROR_PATH_NOT_FOUND                                  ? ENOENT
            : error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS    ? EEXIST
                                                                             : EIO;
    return -1;
}

}  // namespace

int folder_replace(const char* from, const char* to)
{
    return move(from, to, MOVEFILE_REPLACE_EXISTING);
}

int folder_move_new(const char* from, const char* to) { return move(from, to, 0); }

// The files of a user's own folders are the user's: only the leaf and the age count.
void folder_remove_stale(bool (*ours)(const char* leaf), long age_seconds)
{
    PathBuffer pattern;
    if (!full_path("*", pattern)) return;
    _finddata_t found{};
    const intptr_t search = _findfirst(pattern, &found);
    if (search == -1) return;
    const std::time_t before = std::time(nullptr) - age_seconds;
    do {
        PathBuffer path;
        if ((found.attrib & _A_SUBDIR) == 0 && ours(found.name) && found.time_write < before &&
            full_path(found.name, path)) {
            _unlink(path);
        }
    } while (_findnext(search, &found) == 0);
    _findclose(search);
}

void folder_remove(const char* leaf)
{
    PathBuffer path;
    if (full_path(leaf, path)) _unlink(path);
}
