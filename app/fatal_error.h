// The program's only error report: a message box, then the end with status 1.
#pragma once

[[noreturn]] void fatal_error(const char* message);
