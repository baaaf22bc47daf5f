/*
 * Prints a fixed text, built from no measured or configured value, so its figures must be kept in
 * step by hand with the code they describe: the 9 repetitions and 0.05 s with the defaults in
 * main, the frame sizes with bench_sizes().
 */
#include "bench_help.h"

// main calls this before benchmark::Initialize, which would otherwise end the program on --help
// first. The closing lines lead into the library's option list, so they have to stay last.
void print_bench_intro(std::FILE* out)
{
    // The adjacent literals join into one string written by a single call. It is not a format
    // string, so a percent sign added here would print as itself.
    std::fputs(
        "demo-bench: how long each part of the demo's frame takes, on one core.\n"
        "\n"
        "What it measures: every stage of the frame (the grid, the texture mapper, the\n"
        "crossfade, the saturating add, the converters to 32, 24, 16 and 15 bits) and the\n"
        "whole frame, each in its scalar reference and in its fast version (SSE2 or AVX2, as\n"
        "the processor allows; DEMO_SIMD=scalar|sse2|avx2 lowers it), beside pixman, SDL and\n"
        "memcpy doing the same work on the same pixels, at 320x240 and at 640x480, 1280x960\n"
        "and 2560x1920; and the presenters scaling a 320x240 frame into a 1440x1080 window\n"
        "surface (X11) or shared-memory buffer (Wayland).\n"
        "Each benchmark runs 9 repetitions of at least 0.05 s, all of them interleaved in\n"
        "random order; the whole run takes about a minute and a half.\n"
        "\n"
        "How to read it: the library's table gives, per benchmark, the median, mean and\n"
        "spread of the time of one call. The summary after it gives the median in\n"
        "microseconds and nanoseconds per pixel, x_peer (the time against the cheaper of\n"
        "pixman and SDL: below 1 is faster than they are), x_memcpy (against copying as\n"
        "many 32-bit pixels) and x_floor (the mapper and the frame against this machine's\n"
        "floors, map/floor and frame/floor: a texel fetch per pixel through an index array\n"
        "made before the timing, and for the frame that fetch with both pictures read and\n"
        "the surface written; the goals for both are ratios to them); then what one frame costs\n"
        "as a share of a 60 Hz refresh (16.67 ms), which is the share of one core that\n"
        "showing the demo takes, and each speed goal with PASS or MISS. BENCHMARKS.md has\n"
        "the numbers of a reference machine and what they mean.\n"
        "\n"
        "The benchmark library's options follow (--benchmark_filter=REGEX runs only some).\n"
        "\n",
        out);
}
