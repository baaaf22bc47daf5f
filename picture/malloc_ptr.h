// Ownership of blocks taken with malloc, which the loaders' callers give back with free.
#pragma once

#include <cstdlib>
#include <memory>

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};

template <class T>
using MallocPtr = std::unique_ptr<T, FreeDeleter>;
