// The Wayland presenter's buffers: up to three wl_shm buffers of one size in one shared
// memory file, handed to the compositor in turn. A buffer the compositor holds is busy
// until it sends the release; the presenter draws only into a free one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/present/scale.h"

struct wl_buffer;
struct wl_shm;
struct wl_shm_pool;

// Three: one on the screen, one the compositor may still read from for its next repaint,
// and one to draw into (with two, a compositor that keeps the previous buffer until the
// next repaint leaves none free for a frame).
constexpr int SHM_BUFFERS = 3;

struct ShmBuffer {
    wl_buffer* buffer = nullptr;
    std::uint8_t* pixels = nullptr;
    bool busy = false;
    // The picture's place that the black around it was written for; empty until then.
    ScaleRect cleared_for{0, 0, 0, 0};
};

struct ShmRing {
    int width = 0, height = 0, stride = 0;  // in physical pixels, 4 bytes each
    void* map = nullptr;
    std::size_t map_bytes = 0;
    wl_shm_pool* pool = nullptr;
    ShmBuffer slots[SHM_BUFFERS];
};

// Makes the ring's buffers width x height in XRGB8888, giving back any it had; their
// release events go to the queue of shm. 1 on success; 0 leaves the ring empty.
int shm_ring_make(ShmRing* ring, wl_shm* shm, int width, int height);
// Gives back the buffers and the memory; the compositor keeps what it shows.
void shm_ring_free(ShmRing* ring);
// A buffer that the compositor does not hold, or null.
ShmBuffer* shm_ring_free_slot(ShmRing* ring);
