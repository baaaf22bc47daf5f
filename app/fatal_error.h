// The program's only error report: a message box, then the end with status 1.
#pragma once

// message: the fixed text the box begins with ("could not load texture"). reason, where
// given: what failed and why, one line ("data/image.jpg: not a JPEG file"), written to
// stderr as "demo: reason" and shown in the box on the line under the message.
[[noreturn]] void fatal_error(const char* message, const char* reason = nullptr);
