// demo-render's --out -: raw frames on stdout.
#include "tools/frame_stream.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

void frame_stream_open()
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#else
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

StreamResult frame_stream_write(const std::vector<std::uint8_t>& surface)
{
    errno = 0;
    if (std::fwrite(surface.data(), 1, surface.size(), stdout) == surface.size() &&
        std::fflush(stdout) == 0) {
        return StreamResult::written;
    }
    // Windows reports a pipe whose reader has gone as EINVAL from its C runtime.
    if (errno == EPIPE
#ifdef _WIN32
        || errno == EINVAL
#endif
    ) {
        return StreamResult::closed;
    }
    std::fprintf(stderr, "demo-render: cannot write to standard output: %s\n",
                 std::strerror(errno));
    return StreamResult::failed;
}
