/*
 * Turns median times, keyed by benchmark name, into a short table of what one frame costs. Each
 * row of PARTS adds the medians of one or two benchmarks and is set against REFRESH_60HZ_US; a row
 * with a median missing is left out, so a filtered run still prints the rows it can.
 */
#include "bench_budget.h"

namespace {

struct Part {
    const char* label;
    const char* benchmarks[2];  // summed; null when one is enough
};

// The names carry no size suffix because bench_name leaves it off at the frame size. They must
// match the registered names exactly, or the row silently disappears.
constexpr Part PARTS[] = {
    {"frame drawn, fast version", {"frame/fast", nullptr}},
    {"frame drawn, scalar reference", {"frame/scalar", nullptr}},
    {"frame presented into a 1440x1080 window", {"present/fast", nullptr}},
    {"frame drawn and presented (fast)", {"frame/fast", "present/fast"}},
};

// The sum of the parts' medians, or a negative value when one of them was not run.
double cost_us(const std::map<std::string, double>& medians_us, const Part& part)
{
    double sum = 0.0;
    for (const char* name : part.benchmarks) {
        if (name == nullptr) continue;
        const auto found = medians_us.find(name);
        if (found == medians_us.end()) return -1.0;
        sum += found->second;
    }
    return sum;
}

}  // namespace

void print_frame_budget(std::FILE* out, const std::map<std::string, double>& medians_us)
{
    bool header = false;
    for (const Part& part : PARTS) {
        const double us = cost_us(medians_us, part);
        if (us < 0.0) continue;
        // Printed with the first row that has a cost, so a run without any prints no lone heading.
        if (!header) {
            std::fprintf(out, "\nOne 320x240 frame against a 60 Hz refresh (%.2f ms):\n",
                         REFRESH_60HZ_US / 1000.0);
            header = true;
        }
        // A median of 833.3 us prints as 0.833 ms and 5.0% of a refresh.
        std::fprintf(out, "%-42s %8.3f ms = %5.1f%% of a refresh\n", part.label, us / 1000.0,
                     100.0 * us / REFRESH_60HZ_US);
    }
}
