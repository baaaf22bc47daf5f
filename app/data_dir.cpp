// The data folder search, over the picture loader's own reading of a file, so that it
// builds for every target, a FIFO in the texture's place does not stop the search, and a
// texture that cannot be used is named with the loader's own reason.
#include "app/data_dir.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "picture/memfile.h"

#ifndef DEMO_INSTALLED_DATA_DIR
#define DEMO_INSTALLED_DATA_DIR ""
#endif
#ifndef DEMO_DATA_FROM_BIN
#define DEMO_DATA_FROM_BIN "data"
#endif

namespace {

constexpr char WORKING_DATA_DIR[] = "data";
constexpr char MARKER[] = "texture.jpg";  // a folder counts when it holds the texture

enum class Marker { usable, missing, unusable };

// Whether dir holds a texture that can be read; the reason in *line when it cannot.
Marker look_for_marker(const std::string& dir, std::string* line)
{
    const MemFileRead read = memfile_read(dir.c_str(), MARKER);
    if (!read.error.failed()) return Marker::usable;
    // ENOTDIR: the folder itself is a file; the texture is missing all the same.
    if (read.error.failure == LoadFailure::missing ||
        (read.error.failure == LoadFailure::unreadable && read.error.system_error == ENOTDIR)) {
        return Marker::missing;
    }
    *line = load_error_line(read.error);
    return Marker::unusable;
}

// The folder of a program's path, or empty.
std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

#ifndef _WIN32
// A folder's name with "." and ".." taken out: the folder beside an installed program is
// <prefix>/bin/../share/softrender until then.
std::string normal_folder(const std::string& dir)
{
    const std::string normal = std::filesystem::path(dir).lexically_normal().string();
    return normal.empty() ? dir : normal;
}
#endif

// A folder as a user should read it: an absolute one that exists with every link
// resolved (realpath), any other by name alone; "data", below the working directory, is
// named as the search names it. Windows' names stay as they are.
std::string shown_folder(const std::string& dir)
{
#ifndef _WIN32
    if (!dir.empty() && dir[0] == '/') {
        if (char* real = realpath(dir.c_str(), nullptr)) {
            const std::string resolved = real;
            std::free(real);
            return resolved;
        }
    }
    return normal_folder(dir);
#else
    return dir;
#endif
}

// "a", "a or b", "a, b or c" of the folders as shown, each named once.
std::string listed(const std::vector<std::string>& folders)
{
    std::vector<std::string> items;
    for (const std::string& folder : folders) {
        const std::string shown = shown_folder(folder);
        if (std::find(items.begin(), items.end(), shown) == items.end()) items.push_back(shown);
    }
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
        text += items[i];
    }
    return text;
}

}  // namespace

DataFolder data_dir_search(const DataSearch& search)
{
    DataFolder found;
    if (!search.given.empty()) {
        found.dir = search.given;
        return found;
    }
    for (const std::string* dir : {&search.working, &search.installed, &search.beside}) {
        if (dir->empty()) continue;
        found.tried.push_back(*dir);
        std::string reason;
        switch (look_for_marker(*dir, &reason)) {
        case Marker::usable: found.dir = *dir; return found;
        case Marker::unusable: found.unusable.push_back(reason); break;
        case Marker::missing: break;
        }
    }
    return found;
}

DataFolder data_dir_find(const std::string& given, const std::string& program_path)
{
    const std::string bin = folder_of(program_path);
    DataSearch search;
    search.given = given;
    search.working = WORKING_DATA_DIR;
    search.installed = DEMO_INSTALLED_DATA_DIR;
    search.beside = bin.empty() ? std::string() : bin + "/" + DEMO_DATA_FROM_BIN;
#ifndef _WIN32
    search.beside = normal_folder(search.beside);
#endif
    return data_dir_search(search);
}

std::vector<std::string> data_dir_lines(const DataFolder& found)
{
    std::vector<std::string> lines = found.unusable;
    if (found.dir.empty()) {
        lines.push_back(std::string("no usable ") + MARKER + " in " + listed(found.tried) +
                        "; name the pictures' folder with --data DIR");
    }
    return lines;
}

std::string data_dir_choose(const char* program, const std::string& given,
                            const std::string& program_path, std::string* failure)
{
    const DataFolder found = data_dir_find(given, program_path);
    std::vector<std::string> lines = data_dir_lines(found);
    if (found.dir.empty()) {
        *failure = lines.back();
        lines.pop_back();
    }
    for (const std::string& line : lines) {
        std::fprintf(stderr, "%s: %s\n", program, line.c_str());
    }
    return found.dir;
}
