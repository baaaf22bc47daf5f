// The animation's clock: a start time, a pause that holds the frame, a resume that goes
// on from it, and steps that stay exact however many are taken.
#include "app/clock_control.h"

#include <gtest/gtest.h>

#include "app/frame_rate.h"

namespace {

TEST(ClockControl, StartsFromTheSystemClockOrTheChosenTime)
{
    const struct {
        std::uint32_t now;
        std::optional<std::uint32_t> start;
        std::uint32_t later, value_later;
    } cases[] = {
        {5000, std::nullopt, 7000, 7000},
        {5000, 0u, 7000, 2000},
        {5000, 4294967295u, 5001, 0},  // the clock wraps as the system's does
        {4294967290u, 10u, 4, 20},     // and the system's wrapping moves it on
    };
    for (const auto& c : cases) {
        const ClockControl clock = clock_control_start(c.now, c.start, false);
        EXPECT_EQ(clock_control_value(clock, c.now), c.start.value_or(c.now));
        EXPECT_EQ(clock_control_value(clock, c.later), c.value_later);
    }
}

TEST(ClockControl, PauseHoldsTheFrameAndResumeGoesOnFromIt)
{
    ClockControl clock = clock_control_start(1000, 300u, true);
    EXPECT_EQ(clock_control_value(clock, 1000), 300u);
    EXPECT_EQ(clock_control_value(clock, 60000), 300u) << "held while time passes";
    clock_control_toggle(&clock, 60000, 300);
    EXPECT_FALSE(clock.paused);
    EXPECT_EQ(clock_control_value(clock, 60000), 300u);
    EXPECT_EQ(clock_control_value(clock, 60250), 550u);
    // Paused a little after the frame of 540 was drawn: that frame stays.
    clock_control_toggle(&clock, 60250, 540);
    EXPECT_EQ(clock_control_value(clock, 99999), 540u);
    clock_control_toggle(&clock, 100000, 540);
    EXPECT_EQ(clock_control_value(clock, 100010), 550u);
}

TEST(ClockControl, StepsLandOnRoundedSixtiethsAndSecondsWhilePaused)
{
    ClockControl clock = clock_control_start(0, 1000u, true);
    // Step k of 1000/60 ms lands on round(k * 1000 / 60): 17, 33, 50, 67, ...
    for (std::int64_t k = 1; k <= 600; ++k) {
        clock_control_step_refreshes(&clock, 1);
        ASSERT_EQ(clock_control_value(clock, 0),
                  1000u + static_cast<std::uint32_t>((k * 1000 + 30) / 60))
            << "step " << k;
    }
    EXPECT_EQ(clock_control_value(clock, 0), 11000u) << "600 steps are 10 s exactly";
    for (int k = 0; k < 601; ++k) clock_control_step_refreshes(&clock, -1);
    EXPECT_EQ(clock_control_value(clock, 0), 983u) << "one step before the start: -17";
    clock_control_step_refreshes(&clock, 1);
    clock_control_step_seconds(&clock, 1);
    EXPECT_EQ(clock_control_value(clock, 0), 2000u);
    clock_control_step_seconds(&clock, -3);
    EXPECT_EQ(clock_control_value(clock, 0), 4294966296u) << "back past 0 wraps";
    clock_control_step_seconds(&clock, 2);
    clock_control_step_refreshes(&clock, 1);
    EXPECT_EQ(clock_control_value(clock, 0), 1017u) << "a second moves where the steps count from";

    clock_control_toggle(&clock, 500, 1017);
    clock_control_step_refreshes(&clock, 5);
    clock_control_step_seconds(&clock, 5);
    EXPECT_EQ(clock_control_value(clock, 500), 1017u) << "no steps while running";
}

TEST(FrameRate, CountsFramesOnceASecond)
{
    FrameRate rate;
    std::uint32_t fps = 0;
    EXPECT_EQ(frame_rate_count(&rate, 4294967000u, &fps), 0) << "the first frame starts the count";
    std::uint32_t now = 4294967000u;
    for (int i = 1; i < 59; ++i) {
        now += 17;
        EXPECT_EQ(frame_rate_count(&rate, now, &fps), 0) << i;
    }
    now += 17;  // 59 frames in 1003 ms, across the clock's wrap
    ASSERT_EQ(frame_rate_count(&rate, now, &fps), 1);
    EXPECT_EQ(fps, 59u);
    EXPECT_EQ(frame_rate_count(&rate, now + 2500, &fps), 1) << "a frame after a long stall";
    EXPECT_EQ(fps, 0u);
}

}  // namespace
