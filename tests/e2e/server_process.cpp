// The child-process side of the tests' display servers: fork, the parent-death signal,
// quiet output, and the stop that a stopped (SIGSTOP) server still obeys.
#include "server_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

bool ServerProcess::start(const std::vector<std::string>& argv,
                          const std::function<void()>& in_child)
{
    stop();
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the test
        if (in_child) in_child();
        // Quiet: a server's start-up chatter would only clutter the test log.
        if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid_ > 0;
}

bool ServerProcess::running()
{
    if (pid_ <= 0) return false;
    if (waitpid(pid_, nullptr, WNOHANG) != pid_) return true;
    pid_ = -1;
    return false;
}

void ServerProcess::signal(int signal_number)
{
    if (pid_ > 0) kill(pid_, signal_number);
}

bool ServerProcess::stop()
{
    if (pid_ <= 0) return false;
    kill(pid_, SIGCONT);  // a test may have stopped it
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status);
}

bool ServerProcess::wait_for_socket(const std::string& path, int timeout_ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline && running()) {
        struct stat st {};
        if (stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}
