/*
 * Alternates between dispatching what is queued and polling the connection for the time left until
 * a monotonic deadline. The condition is tested before the clock, so a timeout of 0 still
 * dispatches pending events and can succeed.
 */
#include "platform/sdl/wayland/event_queue.h"

#include <poll.h>
#include <time.h>
#include <wayland-client.h>

#include <cerrno>

namespace {

std::uint64_t now_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u +
           static_cast<std::uint64_t>(t.tv_nsec);
}

// Reads what the connection has within timeout_ms into the queues: 0 or -1 for an error.
int read_within(wl_display* display, wl_event_queue* queue, int timeout_ms)
{
    // Preparing fails while the queue holds events, so these are dispatched first. Once it
    // succeeds, every path must read or cancel, or other readers of the connection would be held
    // up.
    while (wl_display_prepare_read_queue(display, queue) != 0) {
        if (wl_display_dispatch_queue_pending(display, queue) < 0) return -1;
    }
    // EAGAIN only means that the socket is full; unsent requests stay buffered.
    if (wl_display_flush(display) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display);
        return -1;
    }
    pollfd fd{wl_display_get_fd(display), POLLIN, 0};
    const int ready = poll(&fd, 1, timeout_ms);
    if (ready <= 0) {
        wl_display_cancel_read(display);
        // A signal counts as a timeout here: the caller's loop works out the remaining time anew.
        return ready < 0 && errno != EINTR ? -1 : 0;
    }
    return wl_display_read_events(display) < 0 ? -1 : 0;
}

}  // namespace

int event_queue_wait(wl_display* display, wl_event_queue* queue, bool (*done)(const void* data),
                     const void* data, std::uint64_t timeout_ns)
{
    const std::uint64_t deadline = now_ns() + timeout_ns;
    for (;;) {
        if (wl_display_dispatch_queue_pending(display, queue) < 0) return -1;
        if (done(data)) return 1;
        const std::uint64_t now = now_ns();
        if (now >= deadline) return 0;
        // Rounded up, so that a wait of less than a millisecond is not a busy poll.
        const int timeout_ms = static_cast<int>((deadline - now + 999999u) / 1000000u);
        if (read_within(display, queue, timeout_ms) < 0) return -1;
    }
}
