// A display server run as a child of one test (Xvfb, weston): started quiet and tied to
// the test's life, stopped at the end even when the test left it stopped.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Forks and runs argv[0] (looked up in PATH) with its output thrown away; in_child
    // runs first in the child, to set its environment or keep a descriptor. Returns
    // false when it could not fork.
    bool start(const std::vector<std::string>& argv, const std::function<void()>& in_child = {});
    // True while the server has not exited; an exit is reaped and forgotten.
    bool running();
    // Sends the server a signal: SIGSTOP to make it stop answering, SIGKILL to lose it.
    void signal(int signal_number);
    // Wakes and ends the server and waits for it. Returns true when it died of a signal
    // (a SIGKILL of the test's, say) rather than exiting: it then had no time to clean up
    // after itself.
    bool stop();
    pid_t pid() const { return pid_; }
    // Waits up to timeout_ms while the server runs for a socket at path (a compositor's,
    // which it makes once it takes clients); true once it exists.
    bool wait_for_socket(const std::string& path, int timeout_ms);

private:
    pid_t pid_ = -1;
};
