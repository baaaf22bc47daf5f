// weston started as a child with its x11 backend, waited for until its socket exists.
#include "weston.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

constexpr int START_TIMEOUT_MS = 10000;

}  // namespace

Weston::Weston(const std::string& x_display, const std::string& runtime_dir, int width, int height,
               const WestonSetup& setup)
    : socket_("demo-test-wayland")
{
    chmod(runtime_dir.c_str(), 0700);  // the compositor insists on a private folder
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the test
        setenv("DISPLAY", x_display.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime_dir.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
        const std::string w = "--width=" + std::to_string(width);
        const std::string h = "--height=" + std::to_string(height);
        const std::string s = "--socket=" + socket_;
        const std::string scale = "--scale=" + std::to_string(setup.scale);
        const std::string shell = std::string("--shell=") + setup.shell;
        const char* backend =
            setup.headless ? "--backend=headless-backend.so" : "--backend=x11-backend.so";
        execlp("weston", "weston", backend, "--use-pixman", w.c_str(), h.c_str(), scale.c_str(),
               shell.c_str(), "--no-config", s.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid_ < 0) return;
    const std::string path = runtime_dir + "/" + socket_;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(START_TIMEOUT_MS);
    struct stat st {};
    while (std::chrono::steady_clock::now() < deadline) {
        if (stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) {
            ready_ = true;
            break;
        }
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Weston::~Weston()
{
    if (pid_ <= 0) return;
    kill(pid_, SIGCONT);  // a test may have stopped it
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

void Weston::signal(int signal_number)
{
    if (pid_ > 0) kill(pid_, signal_number);
}
