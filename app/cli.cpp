// The programs' shared command-line answers.
#include "app/cli.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int EXIT_USAGE = 2;

}  // namespace

int cli_write_stdout(const char* program, const char* text)
{
    // Cleared so that the reason reported below belongs to this write and not to an earlier call.
    // An error flag left on stdout by earlier output can fail the check with errno still 0; the
    // plain "write error" covers that.
    errno = 0;
    const bool written = std::fputs(text, stdout) >= 0;
    // A full disk or a closed pipe often shows only at the flush of the buffered text.
    const bool flushed = std::fflush(stdout) == 0;
    if (written && flushed && !std::ferror(stdout)) return 0;
    const int error = errno;
    std::fprintf(stderr, "%s: could not write to standard output: %s\n", program,
                 error != 0 ? std::strerror(error) : "write error");
    return 1;
}

int cli_write_version(const char* program, const char* version)
{
    const std::string text =
        std::string(program) + " " + version + "\nReleased under the MIT licence.\n";
    return cli_write_stdout(program, text.c_str());
}

int cli_usage_error(const char* program, const char* error, const char* usage)
{
    std::fprintf(stderr, "%s: %s\n%sTry '%s --help' for more information.\n", program, error, usage,
                 program);
    return EXIT_USAGE;
}

bool cli_parse_u32(const std::string& text, std::uint32_t* value)
{
    // strtoull alone would skip leading spaces, accept a sign and stop at the first other
    // character, so "12x" would read as 12. With only digits let through, no end pointer is
    // needed.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    // errno catches numbers too large for strtoull itself; the comparison catches the rest, so
    // 4294967295 passes and 4294967296 fails.
    if (errno != 0 || v > 0xFFFFFFFFull) return false;
    *value = static_cast<std::uint32_t>(v);
    return true;
}
