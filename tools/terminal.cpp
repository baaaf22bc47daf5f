// The C library's isatty does not answer this everywhere: emscripten's says yes for any
// stderr, so under node a log got every progress line (1,672 bytes of them), and
// Windows' says yes for the null device, a character device too.
#include "tools/terminal.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// clang-format off
EM_JS(int, node_stderr_is_tty, (), {
    return typeof process !== 'undefined' && process.stderr && process.stderr.isTTY ? 1 : 0;
});
// clang-format on

bool stderr_is_terminal() { return node_stderr_is_tty() != 0; }

#elif defined(_WIN32)
#include <windows.h>

bool stderr_is_terminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;  // a console's alone
}

#else
#include <unistd.h>

bool stderr_is_terminal() { return isatty(STDERR_FILENO) != 0; }

#endif
