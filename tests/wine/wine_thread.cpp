// Finding a thread by its name below a process, and reading its processor time.
#include "wine_thread.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string first_line(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The fields of a stat line after the name in parentheses, which may hold spaces.
std::vector<std::string> stat_fields(const fs::path& path)
{
    const std::string line = first_line(path);
    const std::size_t end = line.rfind(')');
    std::vector<std::string> fields;
    if (end == std::string::npos) return fields;
    std::istringstream rest(line.substr(end + 2));
    for (std::string f; rest >> f;) fields.push_back(f);
    return fields;
}

long thread_ticks(pid_t pid, const std::string& name)
{
    std::error_code error;
    for (const auto& task :
         fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "task", error)) {
        if (first_line(task.path() / "comm") != name) continue;
        const std::vector<std::string> f = stat_fields(task.path() / "stat");
        // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
        if (f.size() > 12) return std::stol(f[11]) + std::stol(f[12]);
    }
    return -1;
}

}  // namespace

long wine_thread_cpu_ticks(pid_t pid, const std::string& name)
{
    const long own = thread_ticks(pid, name);
    if (own >= 0) return own;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string id = entry.path().filename().string();
        if (id.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::vector<std::string> f = stat_fields(entry.path() / "stat");
        // The parent's pid is the second field after the name.
        if (f.size() > 1 && std::stol(f[1]) == pid) {
            const long child = wine_thread_cpu_ticks(static_cast<pid_t>(std::stol(id)), name);
            if (child >= 0) return child;
        }
    }
    return -1;
}
