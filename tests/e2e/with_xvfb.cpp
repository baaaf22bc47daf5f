// Runs a command against a virtual X server of its own, started for it and stopped after,
// with the tests' one Xvfb set-up (xvfb.cpp):
//   with_xvfb WIDTHxHEIGHTxDEPTH command [arguments...]
// The exit status is the command's (128 and the signal's number when a signal ended it),
// or 1 when the arguments are wrong or Xvfb cannot be started.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "xvfb.h"

int main(int argc, char** argv)
{
    int width = 0, height = 0, depth = 0;
    char end = 0;
    if (argc < 3 || std::sscanf(argv[1], "%dx%dx%d%c", &width, &height, &depth, &end) != 3) {
        std::fprintf(stderr, "usage: with_xvfb WIDTHxHEIGHTxDEPTH command [arguments...]\n");
        return 1;
    }
    const Xvfb server(width, height, depth);
    if (server.display().empty()) {
        std::fprintf(stderr, "with_xvfb: Xvfb did not start on a %s screen\n", argv[1]);
        return 1;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return 1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}
