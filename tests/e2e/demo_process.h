// The real demo program run as a child process, in a working directory of the test's
// own, with its standard error kept for the test to read.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class DemoProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Starts program with args in dir; display is the DISPLAY to give it, or empty for
    // none (then WAYLAND_DISPLAY is unset too); env is set on top of that.
    DemoProcess(const std::string& program, const std::string& dir, const std::string& display,
                const std::vector<std::string>& args = {}, const Environment& env = {});
    ~DemoProcess();
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    // Waits up to timeout_ms for the exit. Returns the exit status, or -1 on a timeout
    // (the process is then killed) or a death by signal.
    int wait_exit(int timeout_ms);
    bool running();
    void signal(int signal_number);
    pid_t pid() const { return pid_; }
    std::string stderr_text() const;
    std::string stdout_text() const;

private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::string stderr_path_;
    std::string stdout_path_;
};

// Milliseconds since the system started, low 32 bits: the demo's own clock.
std::uint32_t boot_ticks();
