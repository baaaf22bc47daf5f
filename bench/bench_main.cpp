// demo-bench: every stage of the frame in its scalar reference and its fast versions,
// beside pixman, SDL and memcpy on the same data, at the frame size and at three larger
// sizes, and the presenter's scaling of a frame into a window; ends with a table of
// medians, the frame's share of a 60 Hz refresh and the speed goals. --help explains
// all this before the benchmark library's own options.
//
// Unless the command line says otherwise, each benchmark runs 9 repetitions of at least
// 0.05 s, so that the median is there and the whole run takes about a minute and a half;
// the repetitions of all benchmarks are interleaved in random order, so that a slow spell
// of a shared machine spreads over ours and the peers alike instead of skewing a ratio;
// only the aggregates are displayed.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "bench_data.h"
#include "bench_help.h"
#include "bench_present.h"
#include "bench_register.h"
#include "bench_summary.h"

namespace {

bool has_option(int argc, char** argv, const char* prefix)
{
    const std::size_t length = std::strlen(prefix);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, length) == 0) return true;
    }
    return false;
}

// The console format prints the summary on stdout after the results; any other format
// (json, csv) keeps stdout for the machine-readable results and gets it on stderr.
std::FILE* summary_stream(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strncmp(arg, "--benchmark_format=", 19) == 0)
            return std::strcmp(arg + 19, "console") == 0 ? stdout : stderr;
    }
    return stdout;
}

}  // namespace

int main(int argc, char** argv)
{
    static char repetitions[] = "--benchmark_repetitions=9";
    static char min_time[] = "--benchmark_min_time=0.05";
    static char aggregates[] = "--benchmark_display_aggregates_only=true";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    if (!has_option(argc, argv, "--benchmark_repetitions")) args.push_back(repetitions);
    if (!has_option(argc, argv, "--benchmark_min_time")) args.push_back(min_time);
    if (!has_option(argc, argv, "--benchmark_display_aggregates_only") &&
        !has_option(argc, argv, "--benchmark_report_aggregates_only"))
        args.push_back(aggregates);
    if (!has_option(argc, argv, "--benchmark_enable_random_interleaving"))
        args.push_back(interleave);
    std::FILE* summary = summary_stream(argc, argv);
    // The library prints its own help and ends the program; ours comes first.
    if (has_option(argc, argv, "--help")) print_bench_intro(stdout);

    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

    for (const BenchSize& size : bench_sizes()) {
        for (const std::string& stage : bench_stages()) {
            register_stage_benchmarks(size, stage);
            register_peer_benchmarks(size, stage);
            register_floor_benchmarks(size, stage);
        }
    }
    register_present_benchmarks();

    MedianReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (!reporter.medians_us().empty()) {
        constexpr int frames = 20;
        const bool counting = alloc_counting();
        const PresentCheck present = counting ? bench_present_allocations(frames) : PresentCheck{};
        const AllocationCheck allocation{
            counting,       frames,           counting ? bench_frame_allocations(frames) : 0,
            present.opened, present.presents, present.allocs};
        print_summary(summary, reporter.medians_us(), allocation);
    }
    return 0;
}
