// On POSIX systems rename replaces the target in one step by itself.
#include "tools/file_replace.h"

#include <cstdio>

int file_replace(const char* from, const char* to) { return std::rename(from, to); }
