// What one frame costs against the time a 60 Hz display gives it.
#pragma once

#include <cstdio>
#include <map>
#include <string>

inline constexpr double REFRESH_60HZ_US = 1e6 / 60.0;

// The frame drawn (fast and scalar), presented, and both together, each as a share of a
// 60 Hz refresh; a line for each that was measured.
void print_frame_budget(std::FILE* out, const std::map<std::string, double>& medians_us);
