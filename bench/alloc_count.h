// A count of the heap allocations of this process, so that demo-bench can show that
// drawing a frame allocates nothing.
#pragma once

#include <cstdint>

// 1 when this build counts (malloc, calloc and realloc, and so operator new); 0 under
// AddressSanitizer, whose allocator must keep those names.
int alloc_counting();

// Allocations since the process started; always 0 when alloc_counting() is 0.
std::uint64_t alloc_count();
