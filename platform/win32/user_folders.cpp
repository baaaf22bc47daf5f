// The user's Pictures folder on Windows, as the shell names it.
#include "platform/user_folders.h"

#include "platform/win32/winapi.h"

#include <shlobj.h>

std::string platform_pictures_folder()
{
    char path[MAX_PATH];
    if (SHGetFolderPathA(nullptr, CSIDL_MYPICTURES, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) {
        return std::string();
    }
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return std::string();
    }
    return std::string(path);
}
