// Whether a program's standard error is a terminal that someone watches, on every target.
#pragma once

// True for a terminal (a console or the null device on Windows; node's own idea of its
// stderr in the web build); false for a file or a pipe.
bool stderr_is_terminal();
