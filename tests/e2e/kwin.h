// A Wayland compositor that scales by fractions, for the tests that need one: Debian's
// kwin_wayland nested on an X server (its x11 windowed backend), its output one window
// of width x height logical pixels at the given scale, in a runtime folder of its own.
// Not among the packages the tests install (it brings some 140 packages): the tests that
// use it are skipped where it is missing.
#pragma once

#include <string>

#include "server_process.h"

class KWin {
public:
    // The program's path, or empty when it is not installed.
    static std::string program();

    // work_dir: an empty folder for the runtime folder, the configuration and the copy
    // of the program. ready() is false when the compositor did not come up.
    KWin(const std::string& x_display, const std::string& work_dir, int width, int height,
         double scale);
    KWin(const KWin&) = delete;
    KWin& operator=(const KWin&) = delete;

    bool ready() const { return ready_; }
    const std::string& socket() const { return socket_; }  // the WAYLAND_DISPLAY to give
    const std::string& runtime_dir() const { return runtime_dir_; }

private:
    ServerProcess process_;
    bool ready_ = false;
    std::string socket_;
    std::string runtime_dir_;
};
