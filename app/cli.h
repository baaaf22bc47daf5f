// What the programs' command lines answer alike: text for stdout that must arrive whole,
// the version with its licence, a usage error that points to --help, and the reading of
// a 32-bit number.
#pragma once

#include <cstdint>
#include <string>

// Writes text to stdout and flushes it. 0 when all of it arrived; otherwise stderr says
// "program: could not write to standard output: reason" and the result is 1, so that
// `program --help >/dev/full` fails as it should.
int cli_write_stdout(const char* program, const char* text);

// "program VERSION" and the licence on the next line, through cli_write_stdout.
int cli_write_version(const char* program, const char* version);

// "program: error", the usage text (which ends in a newline) and
// "Try 'program --help' for more information." on stderr; returns 2, the status of a
// bad command line.
int cli_usage_error(const char* program, const char* error, const char* usage);

// A decimal number of at most 32 bits, digits only: no sign, no space, no other base;
// leading zeros are read as decimal ("03" is 3, as "3"). False, leaving *value alone,
// for anything else, the empty text among it.
bool cli_parse_u32(const std::string& text, std::uint32_t* value);
