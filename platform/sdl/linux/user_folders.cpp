// The user-dirs file and the pictures folder found through it.
#include "platform/sdl/linux/user_dirs.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/user_folders.h"

namespace {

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

std::string read_whole(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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
        const std::string named =
            user_dirs_folder(read_whole(config + "/user-dirs.dirs"), "XDG_PICTURES_DIR", home);
        if (is_folder(named)) return named;
        if (!named.empty()) {
            const std::string pictures = home.empty() ? "" : home + "/Pictures";
            say_missing_once(named, is_folder(pictures) ? pictures : "");
        }
    }
    const std::string pictures = home.empty() ? "" : home + "/Pictures";
    return is_folder(pictures) ? pictures : "";
}
