// Running the demo under test: fork, chdir, exec, and a bounded wait for its end.
#include "demo_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <thread>

// Forks a child that executes the program with its output sent to files in dir, which
// stderr_text() and stdout_text() read back. The parent tracks it through pid_ and status_: -1 is
// no result yet, 0 or more an exit status, -2 any other end. running() collects an ended child and
// records its result; signal(), wait_exit() and the destructor ask it first, so none of them
// signals a pid that was already collected.
DemoProcess::DemoProcess(const std::string& program, const std::string& dir,
                         const std::string& display, const std::vector<std::string>& args,
                         const Environment& env)
    : stderr_path_(dir + "/demo-stderr.txt"), stdout_path_(dir + "/demo-stdout.txt")
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    // A failed fork returns here as well: pid_ stays -1, so running() is false and wait_exit()
    // gives -1.
    if (pid_ != 0) return;
    // The demo must not outlive a test that dies.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // From here on a relative program path is resolved against dir. _exit skips the exit handlers
    // and stdio buffers that the child copied from the test runner.
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int err = open(stderr_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    const int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, STDIN_FILENO);
    // Standard output stays away from the test runner's pipe.
    const int out = open(stdout_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    if (display.empty()) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    } else {
        setenv("DISPLAY", display.c_str(), 1);
    }
#ifdef E2E_LSAN_OPTIONS
    // A sanitized demo checks its leaks against the suppressions of system libraries.
    setenv("LSAN_OPTIONS", E2E_LSAN_OPTIONS, 0);
#endif
    // Set last, so that a test's own values win, even over the display variables handled above.
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    execv(program.c_str(), argv.data());
    _exit(127);
}

DemoProcess::~DemoProcess()
{
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool DemoProcess::running()
{
    if (pid_ <= 0 || status_ != -1) return false;
    int raw = 0;
    const pid_t r = waitpid(pid_, &raw, WNOHANG);
    if (r == 0) return true;
    // An exit with 2 stores 2, a death by signal -2; keeping -1 would make the next call wait
    // again for a collected pid.
    status_ = (r == pid_ && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -2;
    return false;
}

void DemoProcess::signal(int signal_number)
{
    if (running()) kill(pid_, signal_number);
}

int DemoProcess::wait_exit(int timeout_ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            status_ = -2;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_ >= 0 ? status_ : -1;
}

std::string DemoProcess::stderr_text() const
{
    std::ifstream in(stderr_path_);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string DemoProcess::stdout_text() const
{
    std::ifstream in(stdout_path_);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t boot_ticks()
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                             static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    // The count wraps to 0 after 4294967296 ms, about 49.7 days.
    return static_cast<std::uint32_t>(ms);
}
