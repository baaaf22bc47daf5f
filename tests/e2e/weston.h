// A Wayland compositor for one test: Debian's weston nested on an X server (its x11
// backend with the pixman renderer, which gives it a seat), in a runtime folder of its
// own, its output one window of the given size at the X screen's top-left corner.
#pragma once

#include <sys/types.h>

#include <string>

class Weston {
public:
    // runtime_dir: an empty folder, used as XDG_RUNTIME_DIR. ready() is false when the
    // compositor did not come up.
    Weston(const std::string& x_display, const std::string& runtime_dir, int width, int height);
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
