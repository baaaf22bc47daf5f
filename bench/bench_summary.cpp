// The medians of a run, collected while the display reporter prints, and the summary
// table and goals printed from them at the end.
#include "bench_summary.h"

#include <string>

#include "app/frame/frame_kernels.h"
#include "bench_budget.h"
#include "bench_data.h"

namespace {

// Collects one time in microseconds per benchmark name while a run is in progress, then prints
// tables and goal verdicts from those times. MedianReporter sits in front of the display reporter:
// it records each batch of runs in medians_ and then passes the batch on. Once the run is over,
// print_summary reads that map and writes a table per size, the presenter's table, the frame
// budget, the goals and the allocation results. The exact benchmark name is the only link between
// the two halves, so a name that was never recorded shows up as a dash, a skipped row or "not
// run".
constexpr const char* VARIANTS[] = {"scalar", "sse2",         "avx2", "fast",
                                    "pixman", "pixman_scale", "sdl",  "floor"};

using Medians = std::map<std::string, double>;

// The median of name, or a negative value when that benchmark did not run.
double median_of(const Medians& medians, const std::string& name)
{
    const auto it = medians.find(name);
    // A measured time is not negative, so -1 cannot be mistaken for one; callers must test the
    // sign before dividing by the result or printing it.
    return it == medians.end() ? -1.0 : it->second;
}

// The cheaper of the stage's pixman and SDL peers; map's peer is the affine fill alone,
// since the scale-only fill does less work than the mapper.
std::string best_peer(const Medians& medians, const std::string& stage, const BenchSize& size)
{
    // Stays empty when neither peer ran, and print_size then prints a dash for the name.
    std::string best;
    double best_us = -1.0;
    for (const char* variant : {"pixman", "sdl"}) {
        const std::string name = bench_name(stage.c_str(), variant, size);
        const double us = median_of(medians, name);
        // The test for a negative best_us lets the first peer that ran in, and a later one must be
        // strictly cheaper: with pixman at 120 and sdl at 90, sdl replaces pixman; on a tie pixman
        // stays.
        if (us > 0.0 && (best_us < 0.0 || us < best_us)) {
            best = name;
            best_us = us;
        }
    }
    return best;
}

// Both branches print ten characters, so the columns stay aligned when the reference is missing
// (-1) or zero and no ratio can be formed.
void print_ratio(std::FILE* out, double us, double reference_us)
{
    if (reference_us > 0.0)
        std::fprintf(out, " %9.2f", us / reference_us);
    else
        std::fprintf(out, " %9s", "-");
}

void print_size(std::FILE* out, const Medians& medians, const BenchSize& size)
{
    // The division below turns microseconds per call into nanoseconds per pixel: at 320x240 there
    // are 76800 pixels, so a median of 768 us prints as 10.000.
    const double pixels = static_cast<double>(size.width) * size.height;
    const double memcpy_us = median_of(medians, bench_name("memcpy", "fast", size));
    std::fprintf(out, "\n%s (%.0f pixels)\n", bench_size_label(size).c_str(), pixels);
    // The field widths here must match those of the row's fprintf and of print_ratio, or the
    // headings drift away from their columns.
    std::fprintf(out, "%-30s %10s %8s %9s %-26s %9s %9s %9s\n", "benchmark", "median_us", "ns/px",
                 "x_peer", "best_peer", "x_memcpy", "x_scale", "x_floor");
    for (const std::string& stage : bench_stages()) {
        const std::string peer = best_peer(medians, stage, size);
        const double peer_us = median_of(medians, peer);
        // Stages other than map get -1 here, which print_ratio turns into a dash.
        const double scale_us =
            stage == "map" ? median_of(medians, bench_name("map", "pixman_scale", size)) : -1.0;
        const double floor_us = median_of(medians, bench_name(stage.c_str(), "floor", size));
        // Rows follow the order of VARIANTS, and a variant missing from that array gets no row
        // even if it ran. Peers get rows too, so the best peer shows 1.00 against itself.
        for (const char* variant : VARIANTS) {
            const std::string name = bench_name(stage.c_str(), variant, size);
            const double us = median_of(medians, name);
            if (us < 0.0) continue;
            std::fprintf(out, "%-30s %10.2f %8.3f", name.c_str(), us, us * 1000.0 / pixels);
            print_ratio(out, us, peer_us);
            std::fprintf(out, " %-26s", peer.empty() ? "-" : peer.c_str());
            print_ratio(out, us, memcpy_us);
            print_ratio(out, us, scale_us);
            print_ratio(out, us, floor_us);
            std::fprintf(out, "\n");
        }
    }
}

// A goal "ours <= factor x reference"; the frame's goal against its scalar self reads
// the other way round ("reference >= factor x ours") and is printed so.
struct Goal {
    const char* ours;
    const char* reference;
    double factor;
    bool faster_by;  // true: reference / ours >= factor
};

// Names are matched as whole strings, so each must be spelled just as the benchmark was
// registered; one without a size means the 320x240 frame. A stage may have several goals, each
// judged on its own.
constexpr Goal GOALS[] = {
    {"add/fast", "add/pixman", 0.8, false},
    {"crossfade/fast", "crossfade/pixman", 0.5, false},
    {"convert16/fast", "convert16/pixman", 0.8, false},
    {"convert24/fast", "convert24/sdl", 0.2, false},
    {"convert15/fast", "convert15/sdl", 0.2, false},
    {"convert32/fast", "memcpy/fast", 1.1, false},
    {"map/fast", "map/pixman", 0.3, false},
    {"map/fast", "map/pixman_scale", 1.2, false},
    {"map/fast", "map/floor", 1.3, false},
    {"map/fast/2560x1920", "map/floor/2560x1920", 1.3, false},
    {"frame/fast", "frame/floor", 1.6, false},
    {"frame/fast/2560x1920", "frame/floor/2560x1920", 1.6, false},
    {"frame/fast", "frame/scalar", 5.0, true},
    {"present/fast", "memcpy/fast/1440x1080", 2.0, false},
    {"present/fast", "present/sdl", 0.3, false},
    {"present/wayland", "present/sdl", 0.3, false},
};

// The presenter's three lines: a 320x240 frame into a 1440x1080 window.
void print_present(std::FILE* out, const Medians& medians)
{
    const double sdl_us = median_of(medians, "present/sdl");
    const double memcpy_us = median_of(medians, "memcpy/fast/1440x1080");
    // The pixel count 1555200 is 1440 x 1080, written out here and in the divisor below; both, and
    // the memcpy name, must change together with WINDOW in bench_present.cpp.
    std::fprintf(out,
                 "\npresent: 320x240 into a 1440x1080 window surface or Wayland buffer (1555200 "
                 "pixels written)\n");
    std::fprintf(out, "%-30s %10s %8s %9s %9s\n", "benchmark", "median_us", "ns/px", "x_sdl",
                 "x_memcpy");
    for (const char* name : {"present/fast", "present/plain", "present/wayland", "present/sdl",
                             "memcpy/fast/1440x1080"}) {
        const double us = median_of(medians, name);
        if (us < 0.0) continue;
        std::fprintf(out, "%-30s %10.2f %8.3f", name, us, us * 1000.0 / 1555200.0);
        print_ratio(out, us, sdl_us);
        print_ratio(out, us, memcpy_us);
        std::fprintf(out, "\n");
    }
}

void print_goal(std::FILE* out, const Medians& medians, const Goal& goal)
{
    const double ours = median_of(medians, goal.ours);
    const double reference = median_of(medians, goal.reference);
    // Zero is refused along with the missing-value -1, since either time may become the divisor
    // below.
    if (ours <= 0.0 || reference <= 0.0) {
        std::fprintf(out, "n/a   %s against %s: not run\n", goal.ours, goal.reference);
        return;
    }
    // With scalar at 1000 us and fast at 180 us the speedup is 5.56, which passes a factor of 5.0;
    // the other branch would compare 0.18 and needs the ratio at or below its factor.
    if (goal.faster_by) {
        const double speedup = reference / ours;
        std::fprintf(out, "%-5s %s is %.2f x faster than %s (goal >= %.2f)\n",
                     speedup >= goal.factor ? "PASS" : "MISS", goal.ours, speedup, goal.reference,
                     goal.factor);
    } else {
        const double ratio = ours / reference;
        std::fprintf(out, "%-5s %s = %.3f x %s (goal <= %.2f)\n",
                     ratio <= goal.factor ? "PASS" : "MISS", goal.ours, ratio, goal.reference,
                     goal.factor);
    }
}

}  // namespace

// Keeps the bare pointer and calls through it without a null check, so display must be valid until
// Finalize has returned.
MedianReporter::MedianReporter(benchmark::BenchmarkReporter* display) : display_(display) {}

bool MedianReporter::ReportContext(const Context& context)
{
    // The result goes back unchanged because the library runs no benchmarks when it is false.
    return display_->ReportContext(context);
}

void MedianReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // A failed run leaves no entry, so the summary treats it as a benchmark that did not run.
        if (run.error_occurred) continue;
        // run_name carries no aggregate suffix, so the median and the single repetitions share one
        // key.
        const std::string name = run.run_name.str();
        // GetAdjustedRealTime gives time per iteration in the run's own unit; dividing by that
        // unit's multiplier gives seconds, and 1e6 makes microseconds. For a run in milliseconds,
        // 2.5 / 1e3 * 1e6 is 2500 us.
        const double us =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            medians_[name] = us;
            // Remembered across calls, so that a plain repetition reported later cannot overwrite
            // the median. Without aggregates, the last repetition's time stands in for it.
            have_median_.insert(name);
        } else if (run.run_type == Run::RT_Iteration && have_median_.count(name) == 0) {
            medians_[name] = us;
        }
    }
    display_->ReportRuns(runs);
}

void MedianReporter::Finalize() { display_->Finalize(); }

void print_summary(std::FILE* out, const Medians& medians, const AllocationCheck& allocation)
{
    std::fprintf(out,
                 "\nSummary: median real time per call; fast = %s on this processor.\n"
                 "x_peer: against the cheaper of pixman and SDL; x_memcpy: against memcpy of the\n"
                 "same pixels as 32-bit words; x_scale: map against pixman's scale-only fill;\n"
                 "x_floor: against this machine's floor of the stage (a texel fetch per pixel\n"
                 "through an index array; for the frame, with the pictures read and the surface\n"
                 "written).\n",
                 simd_name(active_kernels().level));
    for (const BenchSize& size : bench_sizes()) print_size(out, medians, size);
    print_present(out, medians);
    print_frame_budget(out, medians);
    std::fprintf(out, "\nGoals (one core; 320x240 unless named):\n");
    for (const Goal& goal : GOALS) print_goal(out, medians, goal);
    // Returning here also leaves out the line on presents, which depends on the same counting.
    if (!allocation.counted) {
        std::fprintf(out, "n/a   no allocation per frame: not counted in this build\n");
        return;
    }
    std::fprintf(out,
                 "%-5s no allocation per frame: %llu allocations in %d frames of every version\n",
                 allocation.allocs == 0 ? "PASS" : "MISS",
                 static_cast<unsigned long long>(allocation.allocs), allocation.frames);
    if (!allocation.present_opened) {
        std::fprintf(out, "n/a   no allocation per present: the display could not be opened\n");
        return;
    }
    std::fprintf(
        out,
        "%-5s no allocation per present: %llu allocations in %d presents (SDL dummy display)\n",
        allocation.present_allocs == 0 ? "PASS" : "MISS",
        static_cast<unsigned long long>(allocation.present_allocs), allocation.presents);
}
