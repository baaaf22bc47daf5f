// The user-dirs file and the pictures folder found through it. The file is read as a
// picture file is: it may be anything a user or a mistake put there (a FIFO that would
// hold open() for ever, a link to /dev/zero that never ends), so only a regular file is
// read, and only its first 64 KiB.
#include "platform/sdl/linux/user_dirs.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/user_folders.h"

namespace {

// A user-dirs file holds a dozen lines of well under 100 bytes each.
constexpr std::size_t USER_DIRS_MAX = 64 * 1024;

// The value between the quotes with the shell's backslash escapes undone; false when the
// value is not one quoted string.
bool unquote(const std::string& raw, std::string* value)
{
    if (raw.size() < 2 || raw.front() != '"') return false;
    value->clear();
    for (std::size_t i = 1; i < raw.size(); ++i) {
        if (raw[i] == '"') return raw.find_first_not_of(" \t\r", i + 1) == std::string::npos;
        if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
        value->push_back(raw[i]);
    }
    return false;
}

std::string folder_of(const std::string& value, const std::string& home)
{
    constexpr char HOME_VAR[] = "$HOME";
    constexpr std::size_t HOME_LEN = sizeof HOME_VAR - 1;
    if (value.compare(0, HOME_LEN, HOME_VAR) == 0) {
        const std::string rest = value.substr(HOME_LEN);
        if (home.empty() || rest.find_first_not_of('/') == std::string::npos) return "";
        return rest[0] == '/' ? home + rest : "";
    }
    return !value.empty() && value[0] == '/' ? value : "";
}

bool is_folder(const std::string& path)
{
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string env_or_empty(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

// The program's word before a line on stderr, as its other lines begin.
void say_of(const std::string& path, const std::string& what)
{
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, path.c_str(), what.c_str());
}

// Reads up to count bytes into into: how many, or -1 with errno set.
ssize_t read_up_to(int fd, char* into, std::size_t count)
{
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = read(fd, into + got, count - got);
        if (n == 0) break;
        if (n < 0 && errno != EINTR) return -1;
        if (n > 0) got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// The first bytes of the regular file at path, up to limit; empty, with a line on stderr
// unless the file is simply missing, for anything else.
std::string read_start(const std::string& path, std::size_t limit)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            say_of(path, std::string(std::strerror(errno)) + ", passed over");
        return "";
    }
    struct stat st {};
    std::string text;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        say_of(path, "not a regular file, passed over");
    } else {
        // One byte past the limit tells a file that is longer.
        text.resize(limit + 1);
        const ssize_t got = read_up_to(fd, &text[0], text.size());
        if (got < 0) say_of(path, std::string(std::strerror(errno)) + ", passed over");
        if (got > static_cast<ssize_t>(limit))
            say_of(path, "longer than 64 KiB, only its start is read");
        text.resize(got < 0 ? 0 : std::min(static_cast<std::size_t>(got), limit));
    }
    close(fd);
    return text;
}

// A folder that the file names but that does not exist is said once, at the first save
// that looks for it (F12), with the folder taken instead: the user meant that one.
void say_missing_once(const std::string& named, const std::string& instead)
{
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr,
                 "demo: XDG_PICTURES_DIR of user-dirs.dirs names %s, which does not exist; "
                 "frames are saved in %s\n",
                 named.c_str(), instead.empty() ? "the working directory" : instead.c_str());
}

}  // namespace

std::string user_dirs_folder(const std::string& text, const std::string& key,
                             const std::string& home)
{
    std::istringstream lines(text);
    std::string line, found;
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        if (line.compare(start, key.size(), key) != 0 || line.size() <= start + key.size() ||
            line[start + key.size()] != '=') {
            continue;
        }
        std::string value;
        found = unquote(line.substr(start + key.size() + 1), &value) ? folder_of(value, home) : "";
    }
    return found;
}

std::string platform_pictures_folder()
{
    const std::string home = env_or_empty("HOME");
    std::string config = env_or_empty("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') config = home.empty() ? "" : home + "/.config";
    if (!config.empty()) {
        const std::string text = read_start(config + "/user-dirs.dirs", USER_DIRS_MAX);
        const std::string named = user_dirs_folder(text, "XDG_PICTURES_DIR", home);
        if (is_folder(named)) return named;
        if (!named.empty()) {
            const std::string pictures = home.empty() ? "" : home + "/Pictures";
            say_missing_once(named, is_folder(pictures) ? pictures : "");
        }
    }
    const std::string pictures = home.empty() ? "" : home + "/Pictures";
    return is_folder(pictures) ? pictures : "";
}
