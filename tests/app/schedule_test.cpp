// The frame schedule's values at the clock readings where they are known exactly.
#include "app/frame/schedule.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Schedule, TicksZeroIsTheRestingFrame)
{
    const FrameParams p = frame_schedule(0);
    EXPECT_EQ(p.t, 0.0f);
    EXPECT_EQ(p.offset_u, 0.0f);
    EXPECT_EQ(p.offset_v, 0.0f);
    EXPECT_EQ(p.wave_phase_x, 0.0f);
    EXPECT_EQ(p.wave_phase_y, 0.0f);
    EXPECT_EQ(p.ripple_phase, 0.0f);
    EXPECT_EQ(p.weight, 127);
}

TEST(Schedule, OneSecond)
{
    const FrameParams p = frame_schedule(1000);
    EXPECT_EQ(p.t_double, 1.0000000474974513);
    EXPECT_EQ(p.t, 1.0f);
    EXPECT_EQ(p.offset_u, 100.0f);
    EXPECT_EQ(p.offset_v, 14.975013732910156f);
    EXPECT_EQ(p.wave_phase_x, -0.5f);
    EXPECT_EQ(p.wave_phase_y, -0.5f);
    EXPECT_EQ(p.ripple_phase, 3.0f);
    EXPECT_EQ(p.weight, 233);
}

TEST(Schedule, FixedArguments)
{
    const FrameParams p = frame_schedule(123456);
    EXPECT_EQ(static_cast<double>(p.wave_freq_x), 0.30000001192092896);
    EXPECT_EQ(p.wave_freq_y, p.wave_freq_x);
    EXPECT_EQ(p.wave_amp, 30.0f);
    EXPECT_EQ(static_cast<double>(p.ripple_freq), 0.20000000298023224);
    EXPECT_EQ(p.ripple_amp, 8.0f);
}

TEST(Schedule, WeightAtItsExtremes)
{
    EXPECT_EQ(frame_schedule(1570).weight, 253);
    EXPECT_EQ(frame_schedule(4712).weight, 0);
    // One full swing of sin(t), sampled every millisecond, stays within 0..254.
    int lowest = 255, highest = -1;
    for (std::uint32_t ticks = 0; ticks < 6284; ++ticks) {
        const int w = frame_schedule(ticks).weight;
        lowest = std::min(lowest, w);
        highest = std::max(highest, w);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_LE(highest, 254);
    EXPECT_GE(highest, 253);
}

TEST(Schedule, LongUptimes)
{
    const FrameParams day = frame_schedule(86400000u);
    EXPECT_EQ(day.t, 86400.0078125f);
    // After a day the frame time moves in steps of 1/128 s.
    EXPECT_EQ(frame_schedule(86400000u + 8).t - day.t, 0.0078125f);

    struct Case {
        std::uint32_t ticks;
    };
    for (const Case c : {Case{0x80000000u}, Case{0xC0000000u}, Case{0xFFFFFFFFu}}) {
        const FrameParams p = frame_schedule(c.ticks);
        EXPECT_GT(p.t, 2000000.0f) << c.ticks;
        EXPECT_EQ(p.t, static_cast<float>(static_cast<double>(c.ticks) * 0.0010000000474974513));
        EXPECT_GE(p.weight, 0);
        EXPECT_LE(p.weight, 254);
    }
    // From 2^22 s on, t moves in half seconds.
    EXPECT_EQ(frame_schedule(0xFFFFFFFFu).t, 4294967.5f);
}

TEST(Schedule, SecondOffsetUsesTheDoubleTime)
{
    // offset_v takes t before its rounding to single: at 86400000 ms the two differ.
    const FrameParams p = frame_schedule(86400000u);
    const double from_double = 150.0 * std::sin(p.t_double * static_cast<double>(0.1f));
    EXPECT_EQ(p.offset_v, static_cast<float>(from_double));
}

}  // namespace
