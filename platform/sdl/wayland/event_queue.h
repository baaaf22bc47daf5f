// Waiting on the Wayland presenter's own event queue while SDL reads the same
// connection: the read goes through wl_display_prepare_read_queue, so that whatever
// else arrives stays queued for SDL's next pump.
#pragma once

#include <cstdint>

struct wl_display;
struct wl_event_queue;

// Dispatches queue until done(data) holds, the timeout passes or the connection breaks.
// 1 when done holds, 0 at the timeout, -1 for a broken connection.
int event_queue_wait(wl_display* display, wl_event_queue* queue, bool (*done)(const void* data),
                     const void* data, std::uint64_t timeout_ns);
