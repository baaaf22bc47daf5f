// On Windows the C library's rename refuses to replace an existing file; MoveFileExA
// does it in one step.
#include "tools/file_replace.h"

#include <cerrno>

#include "platform/win32/winapi.h"

int file_replace(const char* from, const char* to)
{
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    const DWORD error = GetLastError();
    errno = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? EACCES
            : error == ERROR_PATH_NOT_FOUND                                  ? ENOENT
                                                                             : EIO;
    return -1;
}
