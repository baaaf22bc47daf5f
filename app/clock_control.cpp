// The animation's clock: an offset on the system's clock, and a held value while paused.
#include "app/clock_control.h"

namespace {

// round(steps * 1000 / 60), half away from zero; a sixtieth of 1000 never ends in a
// half, so the direction of rounding never matters for the result.
std::int64_t refreshes_ms(std::int64_t steps)
{
    const std::int64_t scaled = steps * CLOCK_SECOND_MS;
    const std::int64_t half = CLOCK_STEPS_PER_SECOND / 2;
    return scaled >= 0 ? (scaled + half) / CLOCK_STEPS_PER_SECOND
                       : -((-scaled + half) / CLOCK_STEPS_PER_SECOND);
}

std::uint32_t held_value(const ClockControl& clock)
{
    return clock.step_base + static_cast<std::uint32_t>(refreshes_ms(clock.steps));
}

void hold(ClockControl* clock, std::uint32_t value)
{
    clock->paused = true;
    clock->step_base = value;
    clock->steps = 0;
}

}  // namespace

ClockControl clock_control_start(std::uint32_t now, std::optional<std::uint32_t> start, bool paused)
{
    ClockControl clock;
    if (start) clock.offset = *start - now;
    if (paused) hold(&clock, clock_control_value(clock, now));
    return clock;
}

std::uint32_t clock_control_value(const ClockControl& clock, std::uint32_t now)
{
    return clock.paused ? held_value(clock) : now + clock.offset;
}

void clock_control_toggle(ClockControl* clock, std::uint32_t now, std::uint32_t shown)
{
    if (!clock->paused) {
        hold(clock, shown);
        return;
    }
    clock->offset = held_value(*clock) - now;
    clock->paused = false;
}

void clock_control_step_refreshes(ClockControl* clock, std::int32_t refreshes)
{
    if (clock->paused) clock->steps += refreshes;
}

void clock_control_step_seconds(ClockControl* clock, std::int32_t seconds)
{
    if (clock->paused) {
        clock->step_base += static_cast<std::uint32_t>(seconds) * CLOCK_SECOND_MS;
    }
}
