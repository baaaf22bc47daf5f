// The pending file is the one piece of state that a signal handler must see, so its
// temporary name, when it has one, is kept in static storage with a flag that the
// handler reads. Naming, renaming and removing it happen with the end signals blocked,
// so the handler never sees a file that exists without the flag or the flag without
// the file.
#include "picture/file/temp_file.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>

#include "picture/file/file_replace.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// ".demo-render-XXXXXX" and the like: a dot, the program's name of at most this many
// characters, a dash and six letters or digits.
constexpr std::size_t PROGRAM_MAX = 16;
constexpr int LEAF_RANDOM = 6;
constexpr int NAME_TRIES = 100;
// A leftover younger than this may be the file of a run that is writing it right now.
constexpr long LEFTOVER_AGE_SECONDS = 60;

char leaf_pattern[PROGRAM_MAX + 3 + LEAF_RANDOM] = ".demo-render-XXXXXX";
char pending_leaf[sizeof leaf_pattern];
volatile std::sig_atomic_t pending_named = 0;
std::FILE* pending_stream = nullptr;
int pending_kept = -1;  // an unnamed file, complete, whose stream is closed
std::string held_folder;
bool folder_is_held = false;

#ifdef _WIN32
// The C runtime has no signal masks; its handlers for SIGINT and SIGTERM run on their own.
const int SIGNALS[] = {SIGINT, SIGTERM};

class SignalsHeld {
public:
    SignalsHeld() {}
    ~SignalsHeld() {}
};

int duplicate(int fd) { return _dup(fd); }
void close_descriptor(int fd) { _close(fd); }
#else
// The signals whose default action ends the program and that a user or a script sends.
const int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};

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

int duplicate(int fd) { return dup(fd); }
void close_descriptor(int fd) { close(fd); }
#endif

// Removes the named pending file, then ends the program by the signal's own default
// action: the end signals are blocked while this runs, so the raised one waits until it
// is unblocked here, after the file is gone.
extern "C" void remove_pending_and_end(int sig)
{
    if (pending_named) {
        folder_remove(pending_leaf);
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

// Replaces the X's of the temporary leaf with letters and digits no other run is likely
// to pick; a name that is taken all the same is tried again by the caller.
void choose_temporary_leaf()
{
    static constexpr char ALPHABET[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::uint64_t state =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    state += 0x9e3779b97f4a7c15u;  // splitmix64
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    z ^= z >> 31;
    std::memcpy(pending_leaf, leaf_pattern, sizeof leaf_pattern);
    for (char* x = pending_leaf + std::strlen(leaf_pattern) - LEAF_RANDOM; *x == 'X'; ++x) {
        *x = ALPHABET[z % (sizeof ALPHABET - 1)];
        z /= sizeof ALPHABET - 1;
    }
}

// True for a leaf that this program's pattern could have made.
bool is_own_temporary(const char* leaf)
{
    const std::size_t fixed = std::strlen(leaf_pattern) - LEAF_RANDOM;
    if (std::strlen(leaf) != fixed + LEAF_RANDOM) return false;
    if (std::strncmp(leaf, leaf_pattern, fixed) != 0) return false;
    for (const char* c = leaf + fixed; *c != '\0'; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    }
    return true;
}

// Makes the named file under a fresh temporary leaf: a descriptor, or -1 with errno set.
int create_named()
{
    for (int i = 0; i < NAME_TRIES; ++i) {
        const SignalsHeld held;
        choose_temporary_leaf();
        const int fd = folder_create_named(pending_leaf);
        pending_named = fd >= 0;
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Gives the unnamed file open as fd its name. A file already named so is replaced in one
// step: the new file is linked under a temporary leaf, then renamed over it.
int name_unnamed(int fd, const char* leaf)
{
    if (folder_name_unnamed(fd, leaf) == 0) return 0;
    if (errno != EEXIST) return -1;
    for (int i = 0; i < NAME_TRIES; ++i) {
        choose_temporary_leaf();
        if (folder_name_unnamed(fd, pending_leaf) == 0) break;
        if (errno != EEXIST || i + 1 == NAME_TRIES) return -1;
    }
    pending_named = 1;
    if (folder_replace(pending_leaf, leaf) != 0) return -1;
    pending_named = 0;
    return 0;
}

const char* leaf_of(const std::string& target)
{
#ifdef _WIN32
    const std::size_t slash = target.find_last_of("/\\");
#else
    const std::size_t slash = target.find_last_of('/');
#endif
    return target.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

// Holds target's folder unless it is held already; a folder held anew loses the
// leftovers of runs that were killed while they wrote into it.
int hold_folder_of(const std::string& target)
{
    const std::string folder =
        target.substr(0, static_cast<std::size_t>(leaf_of(target) - target.c_str()));
    if (folder_is_held && folder == held_folder) return 0;
    if (folder_hold(folder.c_str()) != 0) return -1;
    held_folder = folder;
    folder_is_held = true;
    folder_remove_stale(is_own_temporary, LEFTOVER_AGE_SECONDS);
    return 0;
}

// Closes what is pending and removes the temporary name, if there is one, keeping errno.
void release_pending()
{
    const int error = errno;
    if (pending_stream != nullptr) std::fclose(pending_stream);
    pending_stream = nullptr;
    if (pending_kept >= 0) close_descriptor(pending_kept);
    pending_kept = -1;
    if (pending_named) {
        folder_remove(pending_leaf);
        pending_named = 0;
    }
    errno = error;
}

// Closes the pending stream. An unnamed file lives on through a second descriptor, so
// that a failure of the close is seen before the file has a name. 0, or -1 with errno.
int finish_writing()
{
    if (pending_stream == nullptr) return 0;
    if (!pending_named) {
        pending_kept = duplicate(fileno(pending_stream));
        if (pending_kept < 0) return -1;
    }
    const bool closed = std::fclose(pending_stream) == 0;
    pending_stream = nullptr;
    return closed ? 0 : -1;
}

// Gives the complete pending file the name leaf, over a file of that name or not.
int name_pending(const char* leaf, bool replace)
{
    if (pending_named) {
        const int result =
            replace ? folder_replace(pending_leaf, leaf) : folder_move_new(pending_leaf, leaf);
        if (result == 0) pending_named = 0;
        return result;
    }
    return replace ? name_unnamed(pending_kept, leaf) : folder_name_unnamed(pending_kept, leaf);
}

int commit(const std::string& target, bool replace)
{
    if (pending_stream == nullptr && pending_kept < 0 && !pending_named) {
        errno = ENOENT;
        return -1;
    }
    const SignalsHeld held;
    const int result = finish_writing() == 0 ? name_pending(leaf_of(target), replace) : -1;
    if (result != 0 && !replace && errno == EEXIST) return -1;
    release_pending();
    return result;
}

}  // namespace

void temp_file_name_as(const char* program)
{
    const std::size_t n = std::strlen(program);
    if (n == 0 || n > PROGRAM_MAX) return;
    leaf_pattern[0] = '.';
    std::memcpy(leaf_pattern + 1, program, n);
    std::memcpy(leaf_pattern + 1 + n, "-XXXXXX", LEAF_RANDOM + 2);
}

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
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

std::FILE* temp_file_create(const std::string& target)
{
    if (pending_stream != nullptr || pending_kept >= 0 || pending_named) {
        errno = EBUSY;
        return nullptr;
    }
    if (hold_folder_of(target) != 0) return nullptr;
    int fd = folder_create_unnamed();
    if (fd < 0) fd = create_named();
    if (fd < 0) return nullptr;
    pending_stream = fdopen(fd, "wb");
    if (pending_stream == nullptr) {
        const int error = errno;
        close_descriptor(fd);
        errno = error;
        release_pending();
    }
    return pending_stream;
}

int temp_file_commit(const std::string& target) { return commit(target, true); }

int temp_file_commit_new(const std::string& target) { return commit(target, false); }

void temp_file_discard()
{
    const SignalsHeld held;
    release_pending();
}
