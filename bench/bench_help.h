// What demo-bench says of itself before the benchmark library's own help.
#pragma once

#include <cstdio>

// What is measured, how the results and the summary read, and what the options below are.
void print_bench_intro(std::FILE* out);
