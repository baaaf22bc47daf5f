// A library to preload into a program under test (LD_PRELOAD, glibc only): the Nth call
// of malloc, calloc or realloc fails as when memory runs out, and at the end the number
// of calls is written to stderr.
//   FAIL_ALLOC_AT=N      fail the Nth call, counting from 1; 0 or unset fails none
//   FAIL_ALLOC_REPORT=1  print "allocations: COUNT" when the program ends normally
// operator new of the C++ library calls malloc, so it fails with std::bad_alloc.
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}

namespace {

std::atomic<long> calls{0};

// Read on the first call: getenv allocates nothing.
long fail_at()
{
    static const long at = [] {
        const char* text = std::getenv("FAIL_ALLOC_AT");
        return text != nullptr ? std::strtol(text, nullptr, 10) : 0L;
    }();
    return at;
}

bool this_call_fails()
{
    const long n = ++calls;
    if (n != fail_at()) return false;
    errno = ENOMEM;
    return true;
}

__attribute__((destructor)) void report()
{
    if (std::getenv("FAIL_ALLOC_REPORT") == nullptr) return;
    char line[48];
    const int length = std::snprintf(line, sizeof line, "allocations: %ld\n", calls.load());
    if (length > 0) {
        const ssize_t ignored = write(STDERR_FILENO, line, static_cast<std::size_t>(length));
        (void)ignored;
    }
}

}  // namespace

extern "C" void* malloc(std::size_t size)
{
    return this_call_fails() ? nullptr : __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    return this_call_fails() ? nullptr : __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, std::size_t size)
{
    return this_call_fails() ? nullptr : __libc_realloc(block, size);
}
