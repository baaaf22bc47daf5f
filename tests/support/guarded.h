// A run of count elements inside a buffer filled with a canary value, with guard elements
// on each side and the run starting offset elements past the front guard: writes out of
// place show as changed canaries, and misaligned starts come with the offset.
#pragma once

#include <cstddef>
#include <vector>

template <class T>
struct Guarded {
    std::vector<T> buffer;
    std::size_t offset;  // of the run's first element in buffer
    std::size_t count;
    T canary;

    Guarded(std::size_t n, std::size_t off, T canary_value, std::size_t guard)
        : buffer(n + off + 2 * guard, canary_value),
          offset(off + guard),
          count(n),
          canary(canary_value)
    {
    }

    T* data() { return buffer.data() + offset; }
    const T* data() const { return buffer.data() + offset; }
    T& operator[](std::size_t i) { return buffer[offset + i]; }

    // Elements outside the run that are no longer the canary.
    std::size_t changed_outside() const
    {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            if ((i < offset || i >= offset + count) && buffer[i] != canary) ++changed;
        }
        return changed;
    }
    bool guards_intact() const { return changed_outside() == 0; }
};
