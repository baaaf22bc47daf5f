// The demo and demo-render read their command lines with one reader: the same arguments
// get the same verdict from both, and a refusal the same message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "tools/render_options.h"

namespace {

// Common form for the outcomes of two parsers that have their own option structs and action enums,
// so that one expected row can be checked against both. The three flags come from a single action,
// so at most one is true, and all three false means a refusal.
struct Verdict {
    bool runs;
    std::uint32_t scale;  // when it runs
    std::string data_dir;
    std::string error;  // when it is refused
    bool help, version;
};

// Takes before by value because it is built up in place into the argv. Only pointers are copied,
// so the strings must outlive the parse, as the literals in the tests do. Unlike main's argv, the
// result has no null pointer after the last argument: the count passed with it marks the end.
std::vector<const char*> with_program(const char* program, std::vector<const char*> before,
                                      const std::vector<const char*>& args)
{
    before.insert(before.begin(), program);
    // The case's arguments go last so that a lone "--scale" really ends the line. With the fixed
    // options after it, it would have "--window" or "--ticks" to take as its value, and the "needs
    // a value" cases would test something else.
    before.insert(before.end(), args.begin(), args.end());
    return before;
}

// The demo in a window, so that a scale applies.
Verdict demo_verdict(const std::vector<const char*>& args)
{
    const std::vector<const char*> argv = with_program("demo", {"--window"}, args);
    DemoOptions o;
    Verdict v{};
    const OptionsAction action =
        options_parse(static_cast<int>(argv.size()), argv.data(), &o, &v.error);
    v.runs = action == OptionsAction::run;
    v.help = action == OptionsAction::help;
    v.version = action == OptionsAction::version;
    // Copied whatever the action was, so scale and data_dir mean something only when runs is true.
    // The cast gives both programs' scales the type that the cases use.
    v.scale = static_cast<std::uint32_t>(o.scale);
    v.data_dir = o.data_dir;
    return v;
}

// demo-render with the two options it cannot run without.
Verdict render_verdict(const std::vector<const char*>& args)
{
    const std::vector<const char*> argv =
        with_program("demo-render", {"--ticks", "1", "--out", "a.raw"}, args);
    RenderOptions o;
    Verdict v{};
    const RenderAction action =
        render_options_parse(static_cast<int>(argv.size()), argv.data(), &o, &v.error);
    v.runs = action == RenderAction::run;
    v.help = action == RenderAction::help;
    v.version = action == RenderAction::version;
    v.scale = o.scale;
    v.data_dir = o.data_dir;
    return v;
}

TEST(CommandLines, BothProgramsGiveTheSameVerdict)
{
    const char* const scale_takes = "a whole number from 1 to 8";
    // The expected result is written once and both programs are held to it, which also makes them
    // equal to each other. 4294967299 is 2^32 + 3: cut to 32 bits it would pass as a scale of 3. A
    // refused long option is named without its "=1", a short one with it.
    const struct {
        std::vector<const char*> args;
        // 0 is free to mark a refusal because accepted scales start at 1.
        std::uint32_t scale;  // 0: refused
        std::string error;
    } cases[] = {
        // Numbers: decimal digits only, leading zeros read as decimal, no sign, no space.
        {{"--scale", "3"}, 3, ""},
        {{"--scale=3"}, 3, ""},
        {{"--scale", "03"}, 3, ""},
        {{"--scale=0008"}, 8, ""},
        {{"--scale", "+3"}, 0, std::string("bad value '+3' for --scale: ") + scale_takes},
        {{"--scale", "3x"}, 0, std::string("bad value '3x' for --scale: ") + scale_takes},
        {{"--scale", ""}, 0, std::string("bad value '' for --scale: ") + scale_takes},
        {{"--scale="}, 0, std::string("bad value '' for --scale: ") + scale_takes},
        {{"--scale", "-3"}, 0, std::string("bad value '-3' for --scale: ") + scale_takes},
        {{"--scale", " 3"}, 0, std::string("bad value ' 3' for --scale: ") + scale_takes},
        {{"--scale", "0x3"}, 0, std::string("bad value '0x3' for --scale: ") + scale_takes},
        {{"--scale", "0"}, 0, std::string("bad value '0' for --scale: ") + scale_takes},
        {{"--scale", "9"}, 0, std::string("bad value '9' for --scale: ") + scale_takes},
        {{"--scale", "4294967299"},
         0,
         std::string("bad value '4294967299' for --scale: ") + scale_takes},
        // The shape of an argument.
        {{"--scale"}, 0, "option '--scale' needs a value"},
        {{"--data="}, 0, "bad value '' for --data: a folder"},
        {{"--bogus"}, 0, "unknown option '--bogus'"},
        {{"--bogus=1"}, 0, "unknown option '--bogus'"},
        {{"-s"}, 0, "unknown option '-s'"},
        {{"-h=1"}, 0, "unknown option '-h=1'"},
        {{"stray"}, 0, "unexpected argument 'stray'"},
        {{"-"}, 0, "unexpected argument '-'"},
        // The views that both programs start with.
        {{"--grid", "--scale", "2"}, 2, ""},
        {{"--stage=map", "--scale=4"}, 4, ""},
        {{"--stage", "bogus"},
         0,
         "bad value 'bogus' for --stage: map, crossfade, final or texture"},
        {{"--stage"}, 0, "option '--stage' needs a value"},
        {{"--grid=1"}, 0, "option '--grid' takes no value"},
        {{"--help=1"}, 0, "option '--help' takes no value"},
        {{"--version=1"}, 0, "option '--version' takes no value"},
    };
    for (const auto& c : cases) {
        std::string joined;
        // Brackets keep empty and spaced arguments apart in a failure's trace: {"--scale", ""}
        // shows as [--scale][], {"--scale="} as [--scale=].
        for (const char* a : c.args) joined += std::string("[") + a + "]";
        SCOPED_TRACE(joined);
        const Verdict demo = demo_verdict(c.args);
        const Verdict render = render_verdict(c.args);
        EXPECT_EQ(demo.runs, c.scale != 0) << demo.error;
        EXPECT_EQ(render.runs, c.scale != 0) << render.error;
        if (c.scale != 0) {
            EXPECT_EQ(demo.scale, c.scale);
            EXPECT_EQ(render.scale, c.scale);
        } else {
            // The parsers' messages carry no program name, so one text fits both.
            EXPECT_EQ(demo.error, c.error);
            EXPECT_EQ(render.error, c.error);
        }
    }
}

// --help and --version answer where they are reached, in long and short forms, and a
// value may hold '=' and look like an option.
TEST(CommandLines, AnswersAndValuesReadAlike)
{
    const struct {
        std::vector<const char*> args;
        bool help, version;
        // Null for help, for version and for a refusal; a refusal is the row with both flags false
        // as well. In "--scale 9 --help" the bad 9 is reached first, so help is not answered. When
        // --data is repeated, the last one counts.
        const char* data_dir;  // when it runs
    } cases[] = {
        {{"--help"}, true, false, nullptr},
        {{"-h", "--bogus"}, true, false, nullptr},
        {{"--scale", "9", "--help"}, false, false, nullptr},
        {{"--version"}, false, true, nullptr},
        {{"-V", "stray"}, false, true, nullptr},
        {{"--data=a=b"}, false, false, "a=b"},
        {{"--data", "--help"}, false, false, "--help"},
        {{"--data", "x", "--data=y"}, false, false, "y"},
    };
    for (const auto& c : cases) {
        // Shows the first two arguments at most; the size check covers the rows that have just
        // one.
        SCOPED_TRACE(c.args[0] + std::string(" ") + (c.args.size() > 1 ? c.args[1] : ""));
        for (const Verdict& v : {demo_verdict(c.args), render_verdict(c.args)}) {
            EXPECT_EQ(v.help, c.help);
            EXPECT_EQ(v.version, c.version);
            EXPECT_EQ(v.runs, c.data_dir != nullptr) << v.error;
            // Comparing a std::string with a null pointer is undefined, so the folder is compared
            // only in the rows that run.
            if (c.data_dir) {
                EXPECT_EQ(v.data_dir, c.data_dir);
            }
        }
    }
}

}  // namespace
