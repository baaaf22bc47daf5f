// Xvfb started with -displayfd, so that it picks a free display number itself and says
// which one once it accepts connections.
#include "xvfb.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int START_TIMEOUT_MS = 10000;

std::string read_display_number(int fd)
{
    std::string number;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, START_TIMEOUT_MS) == 1) {
        char c;
        if (read(fd, &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    return number;
}

// A server that was killed leaves its lock file and socket behind. Two servers starting
// at once may both take such a stale lock for their own and then share the display
// number, each client reaching either one; so the test that killed it removes them, while
// the lock still names the killed server.
void remove_stale_lock(const std::string& display, pid_t pid)
{
    const std::string number = display.substr(1);
    const std::string lock = "/tmp/.X" + number + "-lock";
    FILE* f = std::fopen(lock.c_str(), "r");
    if (!f) return;
    long owner = 0;
    const bool named = std::fscanf(f, "%ld", &owner) == 1 && owner == pid;
    std::fclose(f);
    if (!named) return;
    unlink(("/tmp/.X11-unix/X" + number).c_str());
    unlink(lock.c_str());
}

}  // namespace

Xvfb::Xvfb(int width, int height, int depth)
{
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the test
        close(fds[0]);
        const std::string screen =
            std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
        const std::string fd = std::to_string(fds[1]);
        // Quiet: Xvfb's start-up chatter would only clutter the test log.
        if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid_ > 0) {
        const std::string number = read_display_number(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    close(fds[0]);
}

Xvfb::~Xvfb()
{
    if (pid_ <= 0) return;
    kill(pid_, SIGCONT);  // a test may have stopped it
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    if (WIFSIGNALED(status) && !display_.empty()) remove_stale_lock(display_, pid_);
}

void Xvfb::signal(int signal_number)
{
    if (pid_ > 0) kill(pid_, signal_number);
}
