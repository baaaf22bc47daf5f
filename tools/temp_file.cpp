// The pending temporary file is the one piece of state that a signal handler must see,
// so it is kept in static storage: its name in a fixed buffer and a flag that the
// handler reads. Creating, renaming and removing it happen with the three signals
// blocked, so the handler never sees a file that exists without the flag or the flag
// without the file.
#include "tools/temp_file.h"

#include "tools/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace {

constexpr char LEAF[] = ".demo-render-XXXXXX";

// Longest temporary path: a folder name of up to this many bytes, a slash and the leaf.
constexpr std::size_t FOLDER_MAX = 4096;

char pending_path[FOLDER_MAX + sizeof LEAF + 1];
volatile std::sig_atomic_t pending = 0;

#ifdef _WIN32
// The C runtime has no signal masks; its handlers for SIGINT and SIGTERM run on their own.
const int SIGNALS[] = {SIGINT, SIGTERM};

class SignalsHeld {
public:
    SignalsHeld() {}
    ~SignalsHeld() {}
};

int make_temp(char* path) { return mkstemp(path); }
#else
const int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int sig : SIGNALS) {
            sigaddset(&held, sig);
        }
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

int make_temp(char* path) { return mkostemp(path, O_CLOEXEC); }
#endif

// Removes the pending file, then ends the program by the signal's own default action:
// the three signals are blocked while this runs, so the raised one waits until it is
// unblocked here, after the file is gone.
extern "C" void remove_pending_and_end(int sig)
{
    if (pending) {
        unlink(pending_path);
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
#ifndef _WIN32
    sigset_t own;
    sigemptyset(&own);
    sigaddset(&own, sig);
    sigprocmask(SIG_UNBLOCK, &own, nullptr);
#endif
}

#ifdef __EMSCRIPTEN__
// Under node the C runtime keeps a umask of its own that masks everything; the
// process's is node's.
EM_JS(int, node_umask, (), { return process.umask(); });
mode_t process_umask() { return static_cast<mode_t>(node_umask()); }
#else
mode_t process_umask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}
#endif

// mkstemp makes the file private; a finished frame gets the usual permissions of a new file.
bool give_usual_permissions() { return chmod(pending_path, 0666 & ~process_umask()) == 0; }

}  // namespace

void temp_file_guard_signals()
{
    for (const int sig : SIGNALS) {
#ifdef _WIN32
        std::signal(sig, remove_pending_and_end);
#else
        struct sigaction action {};
        action.sa_handler = remove_pending_and_end;
        sigemptyset(&action.sa_mask);
        for (const int held : SIGNALS) {
            sigaddset(&action.sa_mask, held);
        }
        sigaction(sig, &action, nullptr);
#endif
    }
}

int temp_file_create(const std::string& target)
{
    const std::size_t slash = target.find_last_of('/');
    const std::size_t folder = slash == std::string::npos ? 0 : slash + 1;
    if (folder > FOLDER_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const SignalsHeld held;
    if (pending) {
        errno = EBUSY;
        return -1;
    }
    std::memcpy(pending_path, target.data(), folder);
    std::memcpy(pending_path + folder, LEAF, sizeof LEAF);
    const int fd = make_temp(pending_path);
    pending = fd >= 0;
    return fd;
}

int temp_file_commit(const std::string& target)
{
    const SignalsHeld held;
    if (!pending) {
        errno = ENOENT;
        return -1;
    }
    if (!give_usual_permissions() || file_replace(pending_path, target.c_str()) != 0) {
        return -1;
    }
    pending = 0;
    return 0;
}

void temp_file_discard()
{
    const SignalsHeld held;
    if (pending) {
        unlink(pending_path);
        pending = 0;
    }
}
