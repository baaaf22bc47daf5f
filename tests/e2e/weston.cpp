// weston started as a child with its x11 or headless backend, waited for until its socket
// exists.
#include "weston.h"

#include <sys/stat.h>

#include <cstdlib>

namespace {

constexpr int START_TIMEOUT_MS = 10000;

}  // namespace

Weston::Weston(const std::string& x_display, const std::string& runtime_dir, int width, int height,
               const WestonSetup& setup)
    : socket_("demo-test-wayland")
{
    chmod(runtime_dir.c_str(), 0700);  // the compositor insists on a private folder
    const char* backend =
        setup.headless ? "--backend=headless-backend.so" : "--backend=x11-backend.so";
    const bool started = process_.start(
        {"weston", backend, "--use-pixman", "--width=" + std::to_string(width),
         "--height=" + std::to_string(height), "--scale=" + std::to_string(setup.scale),
         std::string("--shell=") + setup.shell, "--no-config", "--socket=" + socket_},
        [&] {
        setenv("DISPLAY", x_display.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime_dir.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        });
    if (!started) return;
    ready_ = process_.wait_for_socket(runtime_dir + "/" + socket_, START_TIMEOUT_MS);
}
