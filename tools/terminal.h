// Whether a program's standard error is a terminal that someone watches, on every target.
#pragma once

// True for a terminal (a console on Windows; node's own idea of its stderr in the web
// build); false for a file, a pipe or the null device.
bool stderr_is_terminal();
