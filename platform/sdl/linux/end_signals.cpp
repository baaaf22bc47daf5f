// SIGINT, SIGTERM and SIGHUP: the handler only notes the request and wakes a watchdog
// thread, which ends a shown message box's child processes and, unless the orderly end
// has come first, ends the process at the deadline. Child processes (SDL shows its boxes
// in one) start with the default action for these signals and die with the process.
#include "platform/sdl/linux/end_signals.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

namespace {

// The orderly end takes one frame and a teardown, a few milliseconds; a display server
// that does not answer holds it for ever. Half a second is ample for the one and keeps
// the whole end within a second of the signal for the other.
constexpr long END_DEADLINE_NS = 500'000'000L;
constexpr int END_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t pending = 0;  // asked, and not yet taken by the message pump
volatile sig_atomic_t ending = 0;   // asked at all: the deadline runs
volatile sig_atomic_t forced_status = 0;
volatile sig_atomic_t box_up = 0;
volatile sig_atomic_t forced_ends = 1;
sem_t wake;
sem_t watchdog_ready;

extern "C" void on_end_signal(int)
{
    if (ending != 0 && forced_ends != 0) {
        _exit(forced_status);  // a second signal: the user does not want to wait
    }
    ending = 1;
    pending = 1;
    sem_post(&wake);
}

extern "C" void child_after_fork()
{
    for (const int signal_number : END_SIGNALS) signal(signal_number, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
}

// The parent process id in /proc/<pid>/stat, after the command name in parentheses.
pid_t parent_of(const char* pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
    std::FILE* f = std::fopen(path, "r");
    if (f == nullptr) return 0;
    char text[512];
    const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[n] = '\0';
    const char* close = nullptr;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == ')') close = p;
    }
    int parent = 0;
    if (close == nullptr || std::sscanf(close + 1, " %*c %d", &parent) != 1) return 0;
    return static_cast<pid_t>(parent);
}

// A box's only children are the ones that show it.
void end_children()
{
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return;
    const pid_t self = getpid();
    while (const dirent* entry = readdir(proc)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
        if (parent_of(entry->d_name) == self) {
            kill(static_cast<pid_t>(std::atoi(entry->d_name)), SIGTERM);
        }
    }
    closedir(proc);
}

void sleep_past_deadline()
{
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_nsec += END_DEADLINE_NS;
    deadline.tv_sec += deadline.tv_nsec / 1'000'000'000L;
    deadline.tv_nsec %= 1'000'000'000L;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

extern "C" void* watchdog(void*)
{
    sem_post(&watchdog_ready);
    for (;;) {
        while (sem_wait(&wake) != 0) {
        }
        if (box_up != 0) end_children();
        if (forced_ends == 0) continue;
        sleep_past_deadline();
        _exit(forced_status);
    }
}

void start_watchdog()
{
    // The thread takes no end signal itself, so that they interrupt the main thread.
    sigset_t blocked;
    sigset_t before;
    sigemptyset(&blocked);
    for (const int signal_number : END_SIGNALS) sigaddset(&blocked, signal_number);
    pthread_sigmask(SIG_BLOCK, &blocked, &before);
    pthread_t thread;
    if (pthread_create(&thread, nullptr, watchdog, nullptr) == 0) {
        pthread_detach(thread);
        // A process that forks (SDL's box does) while a thread is still starting can give
        // its child a lock of the allocator that nobody will release; once the watchdog
        // waits it holds none.
        while (sem_wait(&watchdog_ready) != 0) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

void end_signals_catch()
{
    static bool caught = false;
    if (caught) return;
    caught = true;
    // Our own handlers, kept for the whole run: SDL's would be taken away whenever its
    // video system stops.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sem_init(&wake, 0, 0);
    sem_init(&watchdog_ready, 0, 0);
    start_watchdog();
    pthread_atfork(nullptr, nullptr, child_after_fork);
    struct sigaction action {};
    action.sa_handler = on_end_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal_number : END_SIGNALS) sigaction(signal_number, &action, nullptr);
}

int end_signals_take()
{
    if (pending == 0) return 0;
    pending = 0;
    return 1;
}

int end_signals_asked() { return ending; }

void end_signals_set_status(int status) { forced_status = status; }

void end_signals_box_shown(bool shown)
{
    box_up = shown ? 1 : 0;
    // An end asked just before the box came up finds no child yet: end this one too.
    if (shown && ending != 0) sem_post(&wake);
}

void end_signals_force(bool forced) { forced_ends = forced ? 1 : 0; }
