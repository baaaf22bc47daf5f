// The command-line reader that the demo and demo-render share, so that both read their
// arguments by the same rules and refuse them with the same messages: options by their
// long names, each value also written --name=value, --help (-h) and --version (-V)
// acting as soon as they are reached, numbers as cli_parse_u32 reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One option of a program: its long name ("--scale") and whether a value follows it,
// as the next argument or after '='.
struct CliOption {
    const char* name;
    bool takes_value;
};

// What the next argument is: an option of the program's table, help, version, the end
// of the command line, or an argument that is wrong.
enum class CliStep { option, help, version, end, bad };

struct CliArgument {
    const CliOption* option = nullptr;  // for CliStep::option, the entry of the table
    std::string value;                  // its value; empty for an option that takes none
};

// Reads argv[1..argc-1] from left to right against a table of options.
class CliReader {
public:
    CliReader(int argc, const char* const* argv, const CliOption* options, std::size_t count);

    // The next argument into *out. For CliStep::bad, *error says which argument and why,
    // in one line without a newline: "unknown option '--x'", "unexpected argument 'x'",
    // "option '--window' takes no value", "option '--scale' needs a value".
    CliStep next(CliArgument* out, std::string* error);

private:
    const CliOption* find(const std::string& name) const;

    int argc_;
    const char* const* argv_;
    const CliOption* options_;
    std::size_t count_;
    int at_ = 1;
};

// The error for a value that its option refuses, for CliStep::bad:
// "bad value 'V' for --name: " and what the option takes ("a whole number from 1 to 8").
std::string cli_bad_value(const CliArgument& argument, const char* takes);

// A number as cli_parse_u32 reads it, from low to high; false, leaving *value alone,
// for anything else.
bool cli_parse_range(const std::string& text, std::uint32_t low, std::uint32_t high,
                     std::uint32_t* value);
