// Counts allocations by standing in front of the C library's allocator: malloc, calloc
// and realloc of this executable take precedence over the C library's, count one, and
// pass on to the C library's own entry points. free needs no stand-in.
#include "alloc_count.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)

bool alloc_counting() { return false; }
std::uint64_t alloc_count() { return 0; }

#else

namespace {

// Constant-initialised, so the first allocation of the process may safely count.
std::atomic<std::uint64_t>& counter()
{
    static std::atomic<std::uint64_t> count{0};
    return count;
}

}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) noexcept
{
    counter().fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    counter().fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept
{
    counter().fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}
}

bool alloc_counting() { return true; }
std::uint64_t alloc_count() { return counter().load(std::memory_order_relaxed); }

#endif
