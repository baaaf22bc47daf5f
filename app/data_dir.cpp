// The data folder search, over the picture loader's own non-blocking open so that it
// builds for every target and a FIFO in the texture's place does not stop the search.
#include "app/data_dir.h"

#include "picture/file_io.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#ifndef DEMO_INSTALLED_DATA_DIR
#define DEMO_INSTALLED_DATA_DIR ""
#endif
#ifndef DEMO_DATA_FROM_BIN
#define DEMO_DATA_FROM_BIN "data"
#endif

namespace {

constexpr char WORKING_DATA_DIR[] = "data";
constexpr char MARKER[] = "texture.jpg";  // a folder counts when it holds the texture

bool holds_marker(const std::string& dir)
{
    if (dir.empty()) return false;
    const int fd = file_open_read((dir + "/" + MARKER).c_str());
    if (fd < 0) return false;
    file_close(fd);
    return true;
}

// The folder of the running program, or empty.
std::string program_dir(const char* argv0)
{
    std::string path;
#ifdef _WIN32
    char buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    if (n > 0 && n < MAX_PATH) path.assign(buffer, n);
#else
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof buffer) {
        path.assign(buffer, static_cast<std::size_t>(n));
    }
#endif
    if (path.empty() && argv0 != nullptr) path = argv0;
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string data_dir_search(const DataSearch& search)
{
    if (!search.given.empty()) return search.given;
    for (const std::string* dir : {&search.working, &search.installed, &search.beside}) {
        if (holds_marker(*dir)) return *dir;
    }
    return search.working;
}

std::string data_dir_find(const std::string& given, const char* argv0)
{
    const std::string bin = program_dir(argv0);
    DataSearch search;
    search.given = given;
    search.working = WORKING_DATA_DIR;
    search.installed = DEMO_INSTALLED_DATA_DIR;
    search.beside = bin.empty() ? std::string() : bin + "/" + DEMO_DATA_FROM_BIN;
    return data_dir_search(search);
}
