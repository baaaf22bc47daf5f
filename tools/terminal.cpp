// emscripten's isatty says yes for any stderr, so under node a log got every progress
// line (1,672 bytes of them); node itself knows. Elsewhere the C library's answer holds
// (on Windows it says yes for the null device too, where the line goes nowhere; asking
// the console instead left a stale error code that a broken pipe's write then reported).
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
#include <io.h>

#include <cstdio>

bool stderr_is_terminal() { return _isatty(_fileno(stderr)) != 0; }

#else
#include <unistd.h>

bool stderr_is_terminal() { return isatty(STDERR_FILENO) != 0; }

#endif
