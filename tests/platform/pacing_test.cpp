// Pacing presents to the refresh against a clock that the test moves: one present per
// refresh at most, deadlines slept for and never polled, late presents let through.
#include "platform/present/pacing.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

class FakeClock final : public PaceClock {
public:
    std::uint64_t now_ns() override
    {
        ++reads;
        return t;
    }
    void sleep_until(std::uint64_t deadline) override
    {
        EXPECT_GT(deadline, t) << "a sleep that could return at once";
        ++sleeps;
        t = deadline + overshoot;
    }
    std::uint64_t t = 5'000'000'000u;
    std::uint64_t overshoot = 0;  // how late the sleeps return
    int reads = 0;
    int sleeps = 0;
};

struct PacedRun {
    std::vector<std::uint64_t> presents;  // the clock after each wait
    int max_reads_per_wait = 0;
    int max_sleeps_per_wait = 0;
};

// Each frame works for the next of work_ns, then waits and presents.
PacedRun run(FakeClock& clock, Pacer& pacer, const std::vector<std::uint64_t>& work_ns)
{
    PacedRun r;
    for (std::uint64_t work : work_ns) {
        clock.t += work;
        const int reads = clock.reads;
        const int sleeps = clock.sleeps;
        pacer_wait(&pacer, clock);
        r.presents.push_back(clock.t);
        r.max_reads_per_wait = std::max(r.max_reads_per_wait, clock.reads - reads);
        r.max_sleeps_per_wait = std::max(r.max_sleeps_per_wait, clock.sleeps - sleeps);
    }
    return r;
}

TEST(Pacing, UnknownRatesPaceAtSixtyHertz)
{
    Pacer p;
    for (int hz : {0, -1}) {
        pacer_init(&p, hz);
        EXPECT_EQ(p.period_ns, 16'666'666u);
    }
    pacer_init(&p, 75);
    EXPECT_EQ(p.period_ns, 13'333'333u);
}

TEST(Pacing, QuickFramesPresentOncePerRefreshOnTheGrid)
{
    FakeClock clock;
    Pacer pacer;
    pacer_init(&pacer, 60);
    const PacedRun r = run(clock, pacer, std::vector<std::uint64_t>(120, 1'000'000u));
    for (std::size_t i = 1; i < r.presents.size(); ++i) {
        ASSERT_EQ(r.presents[i] - r.presents[i - 1], pacer.period_ns) << i;
    }
    EXPECT_EQ(clock.sleeps, 119);  // all but the first, which starts the grid
    EXPECT_EQ(r.max_reads_per_wait, 1);
}

TEST(Pacing, SlowFramesAreNeverHeldBack)
{
    FakeClock clock;
    Pacer pacer;
    pacer_init(&pacer, 60);
    run(clock, pacer, std::vector<std::uint64_t>(30, 25'000'000u));
    EXPECT_EQ(clock.sleeps, 0);
}

// Random work and sleeps that return late: whatever happens, no two presents share a
// refresh of the grid that the first present started, and no wait reads the clock more
// than once or sleeps more than once.
TEST(Pacing, NeverTwoPresentsInOneRefreshAndNoBusyWait)
{
    std::mt19937 rng(9);
    for (std::uint64_t overshoot : {0u, 200'000u, 3'000'000u}) {
        FakeClock clock;
        clock.overshoot = overshoot;
        Pacer pacer;
        pacer_init(&pacer, 60);
        std::vector<std::uint64_t> work(500);
        for (std::uint64_t& w : work) w = rng() % 40'000'000u;
        const PacedRun r = run(clock, pacer, work);
        for (std::size_t i = 1; i < r.presents.size(); ++i) {
            const std::uint64_t before = (r.presents[i - 1] - r.presents[0]) / pacer.period_ns;
            const std::uint64_t now = (r.presents[i] - r.presents[0]) / pacer.period_ns;
            ASSERT_GT(now, before) << "presents " << i - 1 << " and " << i << " share a refresh";
        }
        EXPECT_EQ(r.max_reads_per_wait, 1);
        EXPECT_LE(r.max_sleeps_per_wait, 1);
    }
}

TEST(Pacing, TheMonotonicClockSleepsUntilTheDeadline)
{
    PaceClock& clock = pace_clock_monotonic();
    const std::uint64_t start = clock.now_ns();
    clock.sleep_until(start + 2'000'000u);
    EXPECT_GE(clock.now_ns(), start + 2'000'000u);
}

}  // namespace
