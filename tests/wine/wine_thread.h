// The processor time of one thread of a Wine program, from /proc: Wine names each thread
// of a Windows program, and the program's own thread carries the program's name.
#pragma once

#include <sys/types.h>

#include <string>

// utime + stime, in clock ticks, of the thread named name in process pid or in one of its
// descendants (the Wine loader may start the program in a child); -1 when there is none.
long wine_thread_cpu_ticks(pid_t pid, const std::string& name);
