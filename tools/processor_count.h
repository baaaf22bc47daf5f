// How many processors this process may run on: the default number of threads that
// demo-render draws a sequence on.
#pragma once

// The processors of the process's affinity (a taskset or a container's cpuset counts,
// not the machine's total); at least 1. The web build runs on one.
unsigned processor_count();
