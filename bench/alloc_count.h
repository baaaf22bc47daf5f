// A count of the heap allocations of this process, so that demo-bench can show that
// drawing a frame allocates nothing.
#pragma once

#include <cstdint>

// Whether this build counts (malloc, calloc and realloc, and so operator new); not under
// AddressSanitizer, whose allocator must keep those names.
bool alloc_counting();

// Allocations since the process started; always 0 when alloc_counting() is false.
std::uint64_t alloc_count();
