// What the program learns of its own process from the system: where its executable is,
// and standard streams for a program that the system may start without them.
#pragma once

#include <string>

// The full path of the running executable, or empty when the system does not say.
std::string platform_program_path();

// Connects stdout and stderr to the console of the program that started this one, where
// they lead nowhere (a desktop program started from a terminal); else leaves them alone.
void platform_stdio_attach();
