// Xvfb started with -displayfd, so that it picks a free display number itself and says
// which one once it accepts connections.
#include "xvfb.h"

#include <poll.h>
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
    const std::string screen =
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    const bool started = process_.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                                         "0", screen, "-nolisten", "tcp", "-noreset"},
                                        [&] { close(fds[0]); });
    close(fds[1]);
    if (started) {
        const std::string number = read_display_number(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    close(fds[0]);
}

Xvfb::~Xvfb()
{
    const pid_t pid = process_.pid();
    if (process_.stop() && !display_.empty()) remove_stale_lock(display_, pid);
}
