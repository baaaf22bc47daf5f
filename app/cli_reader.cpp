// The programs' shared command-line reader.
#include "app/cli_reader.h"

#include <cstring>

#include "app/cli.h"

// Steps through argv one argument per call of next, which matches it against the caller's option
// table and hands back the entry with its value, or an error text. The two functions at the end
// serve the caller afterwards: one checks a value's range, the other words the refusal. The reader
// keeps pointers to argv and the table, not copies, so both must outlive it.
CliReader::CliReader(int argc, const char* const* argv, const CliOption* options, std::size_t count)
    : argc_(argc), argv_(argv), options_(options), count_(count)
{
}

const CliOption* CliReader::find(const std::string& name) const
{
    for (std::size_t i = 0; i < count_; ++i) {
        if (name == options_[i].name) return &options_[i];
    }
    return nullptr;
}

CliStep CliReader::next(CliArgument* out, std::string* error)
{
    *out = CliArgument{};
    if (at_ >= argc_) return CliStep::end;
    const char* arg = argv_[at_++];
    // Only a long option carries its value after '=': "-h=1" and "a=b" are taken whole.
    const char* equals = std::strncmp(arg, "--", 2) == 0 ? std::strchr(arg, '=') : nullptr;
    // "--scale=2" gives the name "--scale"; the value stays behind equals, so error texts name the
    // option alone.
    std::string name = equals ? std::string(arg, static_cast<std::size_t>(equals - arg)) : arg;
    // The short forms that command lines everywhere know.
    if (name == "-h") name = "--help";
    if (name == "-V") name = "--version";
    const bool answer = name == "--help" || name == "--version";
    out->option = answer ? nullptr : find(name);
    if (!answer && out->option == nullptr) {
        // A lone "-" counts as an unexpected argument, not an option.
        const bool dashed = name.size() > 1 && name[0] == '-';
        *error = (dashed ? "unknown option '" : "unexpected argument '") + name + "'";
        return CliStep::bad;
    }
    const bool takes_value = out->option != nullptr && out->option->takes_value;
    // Catches "--help=1" too, since help and version leave out->option null.
    if (equals != nullptr && !takes_value) {
        *error = "option '" + name + "' takes no value";
        return CliStep::bad;
    }
    if (answer) return name == "--help" ? CliStep::help : CliStep::version;
    if (equals != nullptr) {
        // "--scale=" passes as an empty value; refusing it is left to the caller.
        out->value = equals + 1;
    } else if (takes_value) {
        if (at_ >= argc_) {
            *error = "option '" + name + "' needs a value";
            return CliStep::bad;
        }
        // Taken whatever it looks like: in "--scale --help" the value is "--help".
        out->value = argv_[at_++];
    }
    return CliStep::option;
}

// argument.option must not be null, so this suits only an argument that came with CliStep::option.
std::string cli_bad_value(const CliArgument& argument, const char* takes)
{
    return "bad value '" + argument.value + "' for " + argument.option->name + ": " + takes;
}

bool cli_parse_range(const std::string& text, std::uint32_t low, std::uint32_t high,
                     std::uint32_t* value)
{
    std::uint32_t v = 0;
    // Parsing into v first keeps *value untouched when the number is valid but out of range.
    if (!cli_parse_u32(text, &v) || v < low || v > high) return false;
    *value = v;
    return true;
}
