// The clock that the animation follows: the system's millisecond clock plus an offset,
// which a chosen start time, a pause and the steps taken while paused set. Pure: every
// call is given the system's clock value ("now").
#pragma once

#include <cstdint>
#include <optional>

// One refresh of a 60 Hz screen is 1000/60 ms; a step of k refreshes from where the
// steps began lands on round(k * 1000 / 60), so many steps never drift.
constexpr std::int64_t CLOCK_STEPS_PER_SECOND = 60;
constexpr std::uint32_t CLOCK_SECOND_MS = 1000;

struct ClockControl {
    std::uint32_t offset = 0;  // added to now while running, wrapping as the clock does
    bool paused = false;
    std::uint32_t step_base = 0;  // while paused: the value the refresh steps count from
    std::int64_t steps = 0;       // refreshes stepped from step_base, back when negative
};

// Running from the system's clock (no start), or from start at this moment; paused
// holds that first value.
ClockControl clock_control_start(std::uint32_t now, std::optional<std::uint32_t> start,
                                 bool paused);

// The clock value of the frame to draw at now.
std::uint32_t clock_control_value(const ClockControl& clock, std::uint32_t now);

// Pauses on shown, the clock value of the frame on the screen, or resumes at now from the
// value held, so that the animation goes on from the frame where it stopped.
void clock_control_toggle(ClockControl* clock, std::uint32_t now, std::uint32_t shown);

// While paused, moves the value held by refreshes (1000/60 ms each, negative: back) or
// by whole seconds; while running, nothing.
void clock_control_step_refreshes(ClockControl* clock, std::int32_t refreshes);
void clock_control_step_seconds(ClockControl* clock, std::int32_t seconds);
