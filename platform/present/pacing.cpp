// Paced presents on a grid of refresh periods, and the monotonic clock behind them.
#include "platform/present/pacing.h"

#include <cerrno>
#include <ctime>

namespace {

constexpr int FALLBACK_HZ = 60;  // what a screen that reports no rate (Xvfb) is paced at
constexpr std::uint64_t NS_PER_S = 1000000000u;

class MonotonicClock final : public PaceClock {
public:
    std::uint64_t now_ns() override
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<std::uint64_t>(ts.tv_sec) * NS_PER_S +
               static_cast<std::uint64_t>(ts.tv_nsec);
    }

    void sleep_until(std::uint64_t deadline_ns) override
    {
        timespec ts{};
        ts.tv_sec = static_cast<time_t>(deadline_ns / NS_PER_S);
        ts.tv_nsec = static_cast<long>(deadline_ns % NS_PER_S);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
    }
};

}  // namespace

PaceClock& pace_clock_monotonic()
{
    static MonotonicClock clock;
    return clock;
}

void pacer_init(Pacer* pacer, int refresh_hz)
{
    const int hz = refresh_hz > 0 ? refresh_hz : FALLBACK_HZ;
    pacer->period_ns = NS_PER_S / static_cast<std::uint64_t>(hz);
    pacer->next_ns = 0;
    pacer->started = false;
}

void pacer_wait(Pacer* pacer, PaceClock& clock)
{
    const std::uint64_t now = clock.now_ns();
    std::uint64_t slot = now;
    if (!pacer->started) {
        pacer->started = true;
    } else if (now < pacer->next_ns) {
        clock.sleep_until(pacer->next_ns);
        slot = pacer->next_ns;
    } else {
        // Late: this present belongs to the refresh it fell into, and the next one waits
        // for the refresh after that.
        slot = pacer->next_ns + (now - pacer->next_ns) / pacer->period_ns * pacer->period_ns;
    }
    pacer->next_ns = slot + pacer->period_ns;
}
