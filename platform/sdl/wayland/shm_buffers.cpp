// The shared memory behind the Wayland presenter's buffers: a memfd sealed against
// shrinking (a compositor maps it and must never fault on it), mapped once and cut into
// the ring's buffers.
#include "platform/sdl/wayland/shm_buffers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <climits>

namespace {

void on_release(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy = false; }

const wl_buffer_listener release_listener = {on_release};

int shared_file(std::size_t bytes)
{
    const int fd = memfd_create("demo-frame", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) return -1;
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0 ||
        fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int shm_ring_make(ShmRing* ring, wl_shm* shm, int width, int height)
{
    shm_ring_free(ring);
    // wl_shm_pool takes its size and the buffers their offsets as 32-bit ints.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const std::size_t one = stride * static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || one > INT_MAX / SHM_BUFFERS) return 0;
    const std::size_t bytes = one * SHM_BUFFERS;
    const int fd = shared_file(bytes);
    if (fd < 0) return 0;
    void* map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
        close(fd);
        return 0;
    }
    ring->pool = wl_shm_create_pool(shm, fd, static_cast<int>(bytes));
    close(fd);  // the compositor has its own copy of the descriptor once the request goes
    ring->map = map;
    ring->map_bytes = bytes;
    ring->width = width;
    ring->height = height;
    ring->stride = static_cast<int>(stride);
    for (int i = 0; i < SHM_BUFFERS; ++i) {
        ShmBuffer& slot = ring->slots[i];
        slot.pixels = static_cast<std::uint8_t*>(map) + one * static_cast<std::size_t>(i);
        slot.buffer = wl_shm_pool_create_buffer(ring->pool, static_cast<int>(one) * i, width,
                                                height, ring->stride, WL_SHM_FORMAT_XRGB8888);
        wl_buffer_add_listener(slot.buffer, &release_listener, &slot);
    }
    return 1;
}

void shm_ring_free(ShmRing* ring)
{
    for (ShmBuffer& slot : ring->slots) {
        if (slot.buffer != nullptr) wl_buffer_destroy(slot.buffer);
        slot = ShmBuffer{};
    }
    if (ring->pool != nullptr) wl_shm_pool_destroy(ring->pool);
    if (ring->map != nullptr) munmap(ring->map, ring->map_bytes);
    *ring = ShmRing{};
}

ShmBuffer* shm_ring_free_slot(ShmRing* ring)
{
    for (ShmBuffer& slot : ring->slots) {
        if (slot.buffer != nullptr && !slot.busy) return &slot;
    }
    return nullptr;
}
