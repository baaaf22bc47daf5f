// The data folder search, over the picture loader's own non-blocking open so that it
// builds for every target and a FIFO in the texture's place does not stop the search.
#include "app/data_dir.h"

#include "picture/file_io.h"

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

// The folder of a program's path, or empty.
std::string folder_of(const std::string& path)
{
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

std::string data_dir_find(const std::string& given, const std::string& program_path)
{
    const std::string bin = folder_of(program_path);
    DataSearch search;
    search.given = given;
    search.working = WORKING_DATA_DIR;
    search.installed = DEMO_INSTALLED_DATA_DIR;
    search.beside = bin.empty() ? std::string() : bin + "/" + DEMO_DATA_FROM_BIN;
    return data_dir_search(search);
}
