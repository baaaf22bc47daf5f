// Running a program as a user would from a shell, in a folder of the test's own, and
// reading back what it left there.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct Outcome {
    int status;       // the exit status, or -1 when the program did not exit
    std::string err;  // all it wrote to stderr
};

inline std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs command_line with the shell in dir; its stderr goes to dir/stderr.txt.
inline Outcome run_in(const std::filesystem::path& dir, const std::string& command_line)
{
    const std::filesystem::path err = dir / "stderr.txt";
    const std::string cmd =
        "cd '" + dir.string() + "' && " + command_line + " 2>'" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(err)};
}
