// Presents paced to the display's refresh: a deadline on a grid of refresh periods, slept
// for, never polled. A present waits for the next grid point that no present has used
// yet, so there is at most one present per refresh; one that comes late is let through
// at once and takes the grid point it fell behind. Portable, with the clock passed in so
// that tests can drive it.
#pragma once

#include <cstdint>

class PaceClock {
public:
    virtual ~PaceClock() = default;
    virtual std::uint64_t now_ns() = 0;
    // Returns at deadline_ns or later.
    virtual void sleep_until(std::uint64_t deadline_ns) = 0;
};

// CLOCK_MONOTONIC, with an absolute sleep that carries on after signals.
PaceClock& pace_clock_monotonic();

struct Pacer {
    std::uint64_t period_ns = 0;
    std::uint64_t next_ns = 0;  // the grid point the next present waits for
    bool started = false;       // false: the next present goes at once and starts the grid
};

// A refresh rate in Hz as the display reports it; 0 or less (unknown) counts as 60.
void pacer_init(Pacer* pacer, int refresh_hz);

// Waits, on clock, for the next refresh that no present has taken yet.
void pacer_wait(Pacer* pacer, PaceClock& clock);
