// A Wayland compositor for one test: Debian's weston nested on an X server (its x11
// backend with the pixman renderer, which gives it a seat), in a runtime folder of its
// own, its output one window of the given size at the X screen's top-left corner; or
// weston's headless backend, which has an output but no seat.
#pragma once

#include <sys/types.h>

#include <string>

struct WestonSetup {
    // The kiosk shell shows the one client over the whole output, with no panel; the
    // desktop shell is a desktop session's: a panel, windows with libdecor's decorations.
    const char* shell = "kiosk-shell.so";
    int scale = 1;          // the output's scale; width and height are in logical pixels
    bool headless = false;  // no X server: x_display is not used
};

class Weston {
public:
    // runtime_dir: an empty folder, used as XDG_RUNTIME_DIR. ready() is false when the
    // compositor did not come up.
    Weston(const std::string& x_display, const std::string& runtime_dir, int width, int height,
           const WestonSetup& setup = {});
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    bool ready() const { return ready_; }
    const std::string& socket() const { return socket_; }  // the WAYLAND_DISPLAY to give
    // Sends the server a signal: SIGSTOP to make it stop answering, SIGKILL to lose it.
    void signal(int signal_number);

private:
    pid_t pid_ = -1;
    bool ready_ = false;
    std::string socket_;
};
