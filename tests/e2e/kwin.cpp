// kwin_wayland started as a child on an X server, waited for until its socket exists.
#include "kwin.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int START_TIMEOUT_MS = 20000;
constexpr const char* INSTALLED = "/usr/bin/kwin_wayland";

}  // namespace

std::string KWin::program() { return fs::exists(INSTALLED) ? INSTALLED : ""; }

KWin::KWin(const std::string& x_display, const std::string& work_dir, int width, int height,
           double scale)
    : socket_("demo-test-kwin"), runtime_dir_(work_dir + "/runtime")
{
    fs::create_directories(runtime_dir_);
    chmod(runtime_dir_.c_str(), 0700);
    // Debian's program carries a file capability (to raise its own limits), and in a
    // container without that capability its exec is refused; a copy carries none. Its own
    // name it must keep: the compositor finds its built-in Qt platform by it.
    const fs::path copy = fs::path(work_dir) / "bin" / "kwin_wayland";
    std::error_code failed;
    fs::create_directories(copy.parent_path(), failed);
    if (failed || !fs::copy_file(INSTALLED, copy, fs::copy_options::overwrite_existing, failed)) {
        return;
    }
    std::ostringstream scale_text;
    scale_text << scale;
    const std::string config = work_dir + "/config";
    const bool started =
        process_.start({copy.string(), "--x11-display", x_display, "--width", std::to_string(width),
                        "--height", std::to_string(height), "--scale", scale_text.str(), "--socket",
                        socket_, "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities"},
                       [&] {
        setenv("DISPLAY", x_display.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime_dir_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);  // its tiles and settings stay here
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        });
    if (!started) return;
    ready_ = process_.wait_for_socket(runtime_dir_ + "/" + socket_, START_TIMEOUT_MS);
}
