// The closing summary of demo-bench: a reporter that passes every result on to the
// display reporter that the command line chose and keeps each benchmark's median, and
// the table and goals printed from those medians after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class MedianReporter : public benchmark::BenchmarkReporter {
public:
    // Takes ownership of display, which prints everything as it would on its own.
    explicit MedianReporter(benchmark::BenchmarkReporter* display);

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Benchmark name -> median real time per iteration in microseconds. Without
    // repetitions, the one run's time stands in for the median.
    const std::map<std::string, double>& medians_us() const { return medians_; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> display_;
    std::map<std::string, double> medians_;
    std::set<std::string> have_median_;
};

struct AllocationCheck {
    bool counted;                  // false where the build cannot count (AddressSanitizer)
    int frames;                    // frames drawn in every version
    std::uint64_t allocs;          // allocations made while drawing them
    bool present_opened;           // the presenter could be counted (a display layer was had)
    int presents;                  // frames presented through the display layer
    std::uint64_t present_allocs;  // allocations made by those presents
};

// The table (median, ns per pixel, ratio to the best peer and to memcpy at the same
// size) and each goal with PASS or MISS.
void print_summary(std::FILE* out, const std::map<std::string, double>& medians_us,
                   const AllocationCheck& allocation);
